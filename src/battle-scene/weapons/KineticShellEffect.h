#pragma once

#include "battle-scene/weapons/WeaponEffect.h"
#include "engine/assets/Template.h"

namespace Game
{
class AudioRef;
class KineticShell;

// A shot that is a shell. It always starts from the flat world, so it is for the player's guns only.
class KineticShellEffect : public WeaponEffect
{
public:
    DESCRIBED(KineticShellEffect);

    Engine::Template<KineticShell> kineticShellTemplate;
    // May be unset, for the second barrel of a pair.
    Engine::AssetRef<AudioRef> FireAudio;

    void Fire(Engine::SceneObject& target, bool isReverse) override;
    void MuzzleFlareRun() override;

private:
    void Wake() override { MuzzleFlareRenderer->Color = _bulletData->MuzzleColor.WithAlpha(0); }

    Engine::AssetRef<WeaponBulletData> _bulletData;
};
}
