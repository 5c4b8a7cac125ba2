/*
 * Fires a shell with a muzzle flash and, if one is set, a sound. The flash and the flight run on
 * their own after Fire returns.
 */
#include "battle-scene/weapons/KineticShellEffect.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/weapons/KineticShell.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(KineticShellEffect)
{
    BASE(WeaponEffect);
    FIELDS(kineticShellTemplate, _bulletData, FireAudio);
}

void KineticShellEffect::Fire(SceneObject& target, bool)
{
    MuzzleFlareRun();
    if (FireAudio)
        FireAudio->Play();
    // The gun stands in the flat world, so its place is converted to the 3D world before the shell
    // flies from it to the target.
    const Vector3 muzzle = Data->CameraData->Transform2DTo3DWorld(Owner().Position());
    kineticShellTemplate.Instantiate(&target).Run({*Data, target, muzzle});
}

void KineticShellEffect::MuzzleFlareRun()
{
    // The flash puts itself out: it lasts twice FlareFadeTime plus the pause of 0.1.
    Sequence(*this)
        .Append(Tweens::Fade(*MuzzleFlareRenderer, 1, FlareFadeTime))
        .AppendPause(0.1f)
        .Append(Tweens::Fade(*MuzzleFlareRenderer, 0, FlareFadeTime));
}
}
