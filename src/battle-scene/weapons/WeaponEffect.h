#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/render/SpriteRenderer.h"

namespace Game
{
class WeaponData;

class WeaponBulletData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(WeaponBulletData);

    Engine::Color MuzzleColor;
};

// Draws one kind of shot, from its own place to a target in space. The player's guns stand in the flat world, so their
// shots start from the point in space behind them; an enemy's, which fire in reverse, are in space already.
class WeaponEffect : public Engine::Component
{
public:
    DESCRIBED(WeaponEffect);

    Engine::Ref<Engine::SpriteRenderer> MuzzleFlareRenderer;
    Engine::AssetRef<WeaponData> Data;

    virtual void Fire(Engine::SceneObject& target, bool isReverse) = 0;
    virtual void FireStop() {}
    virtual void MuzzleFlareRun() = 0;

protected:
    static constexpr float FlareFadeTime = 0.2f;
};
}
