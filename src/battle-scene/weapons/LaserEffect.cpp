/*
 * Runs a laser shot: Fire lights the muzzle and the beam, and a timer of FireDuration calls
 * FireStop to clear both.
 */
#include "battle-scene/weapons/LaserEffect.h"

#include "battle-scene/weapons/LaserLight.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(LaserEffect)
{
    BASE(WeaponEffect);
    FIELDS(LaserLight, _laserData, FireAudio);
}

void LaserEffect::Wake()
{
    MuzzleFlareRenderer->Color = _laserData->MuzzleColor.WithAlpha(0);
    // Has to come before the first shot, as a beam that is not reversed needs the weapon data to
    // place its muzzle.
    LaserLight->Init(*Data);
}

void LaserEffect::Fire(SceneObject& target, bool isReverse)
{
    MuzzleFlareRun();
    if (FireAudio)
        FireAudio->Play();
    LaserLight->Fire(target, isReverse);
    Tweens::After(*this, Data->FireDuration, [this] { FireStop(); });
}

void LaserEffect::FireStop()
{
    LaserLight->Clear();
    Tweens::Fade(*MuzzleFlareRenderer, 0, FlareFadeTime);
}

// Only fades the flare in; it stays lit until FireStop fades it out.
void LaserEffect::MuzzleFlareRun()
{
    Tweens::Fade(*MuzzleFlareRenderer, 1, FlareFadeTime);
}
}
