/*
 * Draws a value as the horizontal scale of a sprite and hangs it near an entity. UpdateValues sets
 * the share and whether it is worth showing, SetPosition sets the two flags for place, and the bar
 * is visible only while all three hold.
 */
#include "battle-scene/effects/ProgressIndicator.h"

#include "battle-scene/cameras/CameraData.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(EntityProgressIndicatorData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(ShiftDistanse, Lift);
}

DESCRIBE(ProgressIndicator)
{
    BASE(UIIndicator);
    FIELDS(IndicatorData, _invisibleDistanse, _track);
}

void ProgressIndicator::Wake()
{
    UIIndicator::Wake();
    UpdateVisibility();
}

void ProgressIndicator::UpdateValues(float current, float max, bool instant)
{
    // 30 of 120 gives 0.25; a max of 0 gives an empty bar instead of a division by zero.
    const float share = max > 0 ? current / max : 0;
    _progressAnim.Stop();
    if (instant)
        return ShowProgress(share);

    _hpVisibility = current < max;
    if (share != _progress)
        _progressAnim = Tweens::Value(*this, _progress, share, 1, [this](float value) { ShowProgress(value); });
}

void ProgressIndicator::ShowProgress(float progress)
{
    _progress = progress;
    _spriteRenderer->Owner().SetLocalScale({progress, 1, 1});
}

void ProgressIndicator::SetVisible(bool visible, bool instant)
{
    UIIndicator::SetVisible(visible, instant);
    if (_track)
        _track->SetEnabled(visible);
}

void ProgressIndicator::SetPosition(Vector3 entityPos, float distance)
{
    // The depth is kept because its sign tells whether the entity is in front of the camera; the
    // bar itself is then placed at z = 0.
    const Vector3 flat = CameraData->Transform3DTo2DScreen(entityPos + Vector3(0, IndicatorData->Lift, 0), true);
    _zVisibility = flat.z > 0;
    _distanceVisibility = distance >= _invisibleDistanse;
    Owner().SetPosition({flat.x, flat.y - IndicatorData->GetBarDistanse(distance), 0});
    UpdateVisibility();
}
}
