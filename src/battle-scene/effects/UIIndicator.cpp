/*
 * Shows or hides the marker's sprite and moves the marker to the flat point that covers the
 * entity, with no use for the distance or the instant flag.
 */
#include "battle-scene/effects/UIIndicator.h"

#include "battle-scene/cameras/CameraData.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(UIIndicator)
{
    BASE(Component);
    FIELDS(CameraData, _spriteRenderer, _color);
}

void UIIndicator::SetVisible(bool visible, bool)
{
    _spriteRenderer->SetEnabled(visible);
}

void UIIndicator::SetPosition(Vector3 entityPos, float)
{
    Owner().SetPosition(CameraData->Transform3DTo2DScreen(entityPos));
}
}
