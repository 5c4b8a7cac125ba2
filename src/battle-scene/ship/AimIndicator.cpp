/*
 * Keeps the corner brackets around a target in the flat view, along with an optional second
 * indicator that is made once on waking. Frame sets position, then scale, then visibility, so the
 * brackets are already in place when they appear.
 */
#include "battle-scene/ship/AimIndicator.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/effects/TargetIndicator.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(AimIndicatorData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(ScaleDistanse, ClickColliderScale, TargetIndicatorEnabled, TargetIndicatorTemplate);
}

Vector3 AimIndicatorData::GetClickColliderScale(float distance) const
{
    const float aimScale = GetAimScale(distance);
    // With ClickColliderScale 2, an aim scale of 0.5 gives 4 and one of 0.25 gives 8. A curve that
    // reaches zero gives a collider of size zero instead of a division by zero.
    return Vector3(aimScale != 0 ? ClickColliderScale / aimScale : 0);
}

DESCRIBE(AimIndicator::Corner)
{
    FIELDS(Renderer, Scale);
}

DESCRIBE(AimIndicator)
{
    BASE(Component);
    FIELDS(_data, _cameraData, _corners);
}

void AimIndicator::Wake()
{
    if (!_data->TargetIndicatorEnabled)
        return;
    _targetIndicator = _data->TargetIndicatorTemplate.Instantiate();
    // SetVisible passes on only changes, so the new indicator has to take over the current state
    // here.
    _targetIndicator->SetVisible(Owner().IsActiveSelf());
}

void AimIndicator::Teardown()
{
    if (_targetIndicator)
        _targetIndicator->Owner().Destroy();
}

void AimIndicator::SetPosition(SceneObject& entity)
{
    Owner().SetPosition(_cameraData->Transform3DTo2DScreen(entity.Position()));
    if (_targetIndicator)
        _targetIndicator->SetPosition(entity);
}

void AimIndicator::SetScale(float distance, float scale)
{
    const float size = _data->GetAimScale(distance) * scale;
    // Corners are moved, not resized: at size 3, a corner with Scale (1, -1) stands at (3, -3).
    for (const Corner& corner : _corners)
        corner.Renderer->Owner().SetLocalPosition({size * corner.Scale, 0});
    if (_targetIndicator)
        _targetIndicator->SetScale(scale);
}

void AimIndicator::SetVisible(bool visible)
{
    if (visible == Owner().IsActiveSelf())
        return;
    Owner().SetActive(visible);
    if (_targetIndicator)
        _targetIndicator->SetVisible(visible);
}

void AimIndicator::Frame(SceneObject& entity, float scale)
{
    SetPosition(entity);
    SetScale(entity.Position().z, scale);
    SetVisible(true);
}
}
