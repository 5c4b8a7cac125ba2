/*
 * Lists the fields that content fills in the animation parameters, with those of moves and
 * scalings kept in plain structs that code can also use without an asset.
 */
#include "ui/animation/AnimData.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(SMoveAnimData)
{
    FIELDS(durationTime, startPosition, destPosition, destPositionSecond, ease);
}

DESCRIBE(SScaleAnimData)
{
    FIELDS(scaleUpDuration, scaleDownDuration, startScale, finScale, upEase, downEase);
}

DESCRIBE(MoveAnimData)
{
    BASE(WindowedDataAsset);
    // Takes over the move's fields, and lets this asset be handed straight to BaseAnimItem::Move,
    // which takes an SMoveAnimData.
    BASE(SMoveAnimData);
}

DESCRIBE(ScaleAnimData)
{
    BASE(WindowedDataAsset);
    BASE(SScaleAnimData);
}

DESCRIBE(FadeAnimData)
{
    BASE(WindowedDataAsset);
    FIELDS(startAlpha, finAlpha, alphaUpDuration, alphaDownDuration, upEase, downEase);
}

DESCRIBE(BlinkingData)
{
    BASE(WindowedDataAsset);
    FIELDS(showAlpha, hideAlpha, showTime, hideTime, intervalDelay);
}

DESCRIBE(BaseAnimData)
{
    BASE(WindowedDataAsset);
    FIELDS(fadeData, moveData, scaledata, blinkingData);
}

DESCRIBE(CurveAsset)
{
    BASE(WindowedDataAsset);
    FIELDS(AnimationCurve);
}
}
