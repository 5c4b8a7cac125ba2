#pragma once

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "ui/panels/PanelData.h"

// The designer's parameters of interface animations. Positions and scales are local; times are seconds.
namespace Game
{
struct SMoveAnimData
{
    DESCRIBED(SMoveAnimData);

    float durationTime = 0;
    Engine::Vector3 startPosition{0};
    Engine::Vector3 destPosition{0};
    Engine::Vector3 destPositionSecond{0}; // where a second move ends, for an animation in two steps
    Engine::Ease ease = Engine::Ease::Default;
};

struct SScaleAnimData
{
    DESCRIBED(SScaleAnimData);

    float scaleUpDuration = 0;
    float scaleDownDuration = 0;
    Engine::Vector3 startScale{0};
    Engine::Vector3 finScale{0};
    Engine::Ease upEase = Engine::Ease::Default;
    Engine::Ease downEase = Engine::Ease::Default;
};

struct MoveAnimData : WindowedDataAsset, SMoveAnimData
{
    DESCRIBED(MoveAnimData);
};

struct ScaleAnimData : WindowedDataAsset, SScaleAnimData
{
    DESCRIBED(ScaleAnimData);
};

struct FadeAnimData : WindowedDataAsset
{
    DESCRIBED(FadeAnimData);

    float startAlpha = 0;
    float finAlpha = 0;
    float alphaUpDuration = 0;
    float alphaDownDuration = 0;
    Engine::Ease upEase = Engine::Ease::Default;
    Engine::Ease downEase = Engine::Ease::Default;
};

// An endless loop: to showAlpha, to hideAlpha, a pause.
struct BlinkingData : WindowedDataAsset
{
    DESCRIBED(BlinkingData);

    float showAlpha = 0;
    float hideAlpha = 0;
    float showTime = 0;
    float hideTime = 0;
    float intervalDelay = 0;
};

// All the animations of one piece.
struct BaseAnimData : WindowedDataAsset
{
    DESCRIBED(BaseAnimData);

    Engine::AssetRef<FadeAnimData> fadeData;
    Engine::AssetRef<MoveAnimData> moveData;
    Engine::AssetRef<ScaleAnimData> scaledata;
    Engine::AssetRef<BlinkingData> blinkingData;
};

struct CurveAsset : WindowedDataAsset
{
    DESCRIBED(CurveAsset);

    Engine::Curve AnimationCurve;
};
}
