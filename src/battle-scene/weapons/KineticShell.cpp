/*
 * Flies a shell from the muzzle to its target in a fixed time, then sets off the explosion and
 * removes the shell.
 */
#include "battle-scene/weapons/KineticShell.h"

#include "battle-scene/weapons/WeaponWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(KineticShell)
{
    BASE(Component);
    FIELDS(_explosiveEffectTemplate);
}

void KineticShell::Run(const TargetData& targetData)
{
    _targetTransform = targetData.targetTransform;
    _startPosition = targetData.sourcePos;
    // Puts the shell at the muzzle at once, without waiting for the tween's first step.
    Fly(0);

    const float speed = targetData.weaponData.BulletSpeed;
    // A distance of 20 at speed 10 takes 2 seconds, and a speed of 0 or less takes none. The time
    // is not reckoned again if the target moves.
    const float flightTime = speed > 0 ? glm::distance(_startPosition, _targetTransform->Position()) / speed : 0;
    Tween(*this, flightTime, [this](float progress) { Fly(progress); }).SetEase(Ease::Linear).OnComplete([this] {
        DaMageEffect();
    });
}

void KineticShell::Fly(float progress)
{
    Owner().SetPosition(Lerp(_startPosition, _targetTransform->Position(), Clamp01(progress)));
}

void KineticShell::DaMageEffect()
{
    // Made under the target, so it stays when the shell is destroyed.
    if (_explosiveEffectTemplate)
        _explosiveEffectTemplate.Instantiate(&*_targetTransform);
    Owner().Destroy();
}
}
