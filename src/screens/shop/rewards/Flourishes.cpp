/*
 * Moves the object a component sits on: Spin turns it about z on each update, and PopIn starts a
 * growing tween whenever it is enabled.
 */
#include "screens/shop/rewards/Flourishes.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace Game
{
using namespace Engine;

DESCRIBE(Spin)
{
    BASE(Component);
    FIELDS(_degreesPerSecond);
}

DESCRIBE(PopIn)
{
    BASE(Component);
    FIELDS(_duration);
}

void Spin::Update()
{
    // The remainder keeps the angle small and so precise: 350 plus 20 becomes 10.
    _angle = std::fmod(_angle + _degreesPerSecond * Time::RealDelta(), 360.f);
    Owner().SetLocalRotation(FromEuler({0, 0, _angle}));
}

void PopIn::OnEnable()
{
    // A tween left from an earlier enabling would fight over the scale, so it is stopped before
    // the scale is set.
    Tween::StopAll(&Owner());
    Owner().SetLocalScale(Vector3(0.2f));
    Tweens::Scale(Owner(), 1, _duration).SetEase(Ease::OutBack);
}
}
