/*
 * Ties a camera rig to a target through constraints and picks the field of view that fits the
 * target's size.
 */
#include "battle-scene/effects/TargetIndicator.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/Camera.h"
#include "scene-toolkit/references/CameraRef.h"

namespace Game
{
using namespace Engine;

DESCRIBE(TargetIndicator)
{
    BASE(Component);
    FIELDS(_positionConstraint, _lookAtConstraint, _lookAtCamera, _camera, _distance);
}

void TargetIndicator::Wake()
{
    _lookAtConstraint->SetSource(_lookAtCamera->Value->Owner(), 1);
}

void TargetIndicator::SetPosition(SceneObject& target)
{
    _positionConstraint->SetSource(target, 1);
    _camera->Owner().SetLocalPosition({0, 0, -_distance});
}

void TargetIndicator::SetScale(float scaleFactor)
{
    // Half the view angle has the tangent scaleFactor / _distance: 5 over 5 gives 45 degrees, so
    // 90 in all.
    _camera->FieldOfView = glm::degrees(2 * std::atan2(scaleFactor, _distance));
}
}
