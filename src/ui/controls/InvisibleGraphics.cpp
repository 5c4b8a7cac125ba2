/*
 * Supplies graphics that only take part in pointer hits and tints.
 */
#include "ui/controls/InvisibleGraphics.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(NoDrawingGraphic)
{
    BASE(Engine::Graphic);
}

DESCRIBE(MaskRaycastGraphic)
{
    BASE(NoDrawingGraphic);
    FIELDS(Rect);
}

DESCRIBE(ProxyGraphic)
{
    BASE(NoDrawingGraphic);
    FIELDS(_targetGraphics);
}

bool MaskRaycastGraphic::Raycast(Engine::Vector3 worldPoint) const
{
    // Inside the blocker's own area, a point within Rect counts as a miss and reaches what lies
    // behind. Without a Rect there is no hole.
    return NoDrawingGraphic::Raycast(worldPoint) && !(Rect && Rect->ContainsWorldPoint(worldPoint));
}

void ProxyGraphic::CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                                  bool useRGB)
{
    // The tint goes to the targets alone, and empty entries are skipped.
    for (const auto& graphic : _targetGraphics)
        if (graphic)
            graphic->CrossFadeColor(target, duration, ignoreTimeScale, useAlpha, useRGB);
}
}
