#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "ui/animation/AnimData.h"
#include "ui/Fwd.h"

namespace Game
{
// Awaitable animations of one object's place, scale and alpha. A task ends normally when its animation is stopped.
// The token is looked at only once, at the start: to abort, cancel it and call an instant setter or AnimReset.
class BaseAnimItem : public Engine::Component
{
public:
    DESCRIBED(BaseAnimItem);

    using Ease = Engine::Ease;
    using Token = Engine::CancellationToken;
    using Vector3 = Engine::Vector3;

    // May be missing; fades then end at once.
    Engine::Ref<Engine::AlphaGroup> canvasGroup;

    Engine::Task<> Move(Vector3 destPosition, float durationTime, Vector3 startPosition, Token ct,
                        bool isTimeScaleIgnore = false, Ease ease = Ease::Linear);
    Engine::Task<> Move(const SMoveAnimData& data, Token ct, bool isTimeScaleIgnore = false);
    Engine::Task<> Scale(Vector3 finScale, float durationTime, Token ct, Vector3 startSccale = Vector3(0),
                         bool isTimeScaleIgnore = false, Ease ease = Ease::Linear);
    Engine::Task<> Scale(const SScaleAnimData& data, float durationTime, Token ct, bool isTimeScaleIgnore = false,
                         Ease ease = Ease::Linear);
    Engine::Task<> Fade(float alphaStart, float alphaFin, float durationTime, Token ct, bool isTimeScaleIgnore = false,
                        Ease ease = Ease::Linear);
    Engine::Task<> Fade(const FadeAnimData& data, float durationTime, Token ct, bool isTimeScaleIgnore = false,
                        Ease ease = Ease::Linear);

    // There and back. Each ends at once while another of its kind is running.
    Engine::Task<> Bubble(Vector3 finScale, Vector3 startScale, float scaleUpDuration, float scaleDownDuration,
                          Token ct, Ease upEase = Ease::Linear, Ease downEase = Ease::Linear);
    Engine::Task<> Bubble(const SScaleAnimData& data, Token ct);
    Engine::Task<> Blink(float finAlpha, float startAlpha, float alphaUpDuration, float alphaDownDuration, Token ct,
                         Ease upEase = Ease::Linear, Ease downEase = Ease::Linear);
    Engine::Task<> Blink(const FadeAnimData& data, Token ct);

    // Leaves a bubble running.
    void SetInstantMove(Vector3 destPosition);
    void SetInstantScale(Vector3 finScale);
    void SetInstantFade(float finAlpha);
    void SetInstantBublle() {}
    void AnimReset();

private:
    void Teardown() override { AnimReset(); }
    void MoveAnimReset();
    void ScaleAnimReset();
    void FadeAnimReset();

    Engine::Sequence _scaleSeq;
    Engine::Sequence _alphaSeq;
};

namespace AnimationExtensionUtils
{
Engine::Tween AnimateFillAmount(Engine::Image& image, float endValue, float duration);
}
}
