#pragma once

#include "battle-scene/weapons/WeaponEffect.h"

namespace Game
{
class AudioRef;
class LaserLight;
class WeaponLaserData;

// A shot that is a beam. Each shot ends the beam when its own time is up, even one that a later shot has lit again.
class LaserEffect : public WeaponEffect
{
public:
    DESCRIBED(LaserEffect);

    Engine::Ref<Game::LaserLight> LaserLight;
    // May be unset, for the second barrel of a pair.
    Engine::AssetRef<AudioRef> FireAudio;

    void Fire(Engine::SceneObject& target, bool isReverse) override;
    void FireStop() override;
    void MuzzleFlareRun() override;

private:
    void Wake() override;

    Engine::AssetRef<WeaponLaserData> _laserData;
};
}
