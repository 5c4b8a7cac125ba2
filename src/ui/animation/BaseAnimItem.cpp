/*
 * Animates the position, scale and alpha of one interface piece and returns each animation as a
 * task. Move, Scale and Fade put the start value in place and run a single tween; Bubble and Blink
 * run there and back once, and keep the sequence so that a second call cannot overlap it. The
 * overloads that take data only unpack it. The token is looked at only before the start; a running
 * animation is stopped through the reset methods, which the instant setters call first.
 */
#include "ui/animation/BaseAnimItem.h"

#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Image.h"

namespace Game
{
using namespace Engine;

namespace
{
// Compares the squared distance, so the limit is 0.00001 in length: a gap of 0.001 on one axis
// gives 1e-6 and counts as different.
bool Differs(Vector3 left, Vector3 right)
{
    return glm::dot(left - right, left - right) >= 1e-10f;
}
}

DESCRIBE(BaseAnimItem)
{
    BASE(Component);
    FIELDS(canvasGroup);
}

Task<> BaseAnimItem::Move(Vector3 destPosition, float durationTime, Vector3 startPosition, Token ct,
                          bool isTimeScaleIgnore, Ease ease)
{
    if (ct.IsCancellationRequested())
        return {};
    // The tween is given only its destination, so the object must stand at the start before the
    // tween is made.
    if (Differs(startPosition, Owner().LocalPosition()))
        Owner().SetLocalPosition(startPosition);
    return Tweens::MoveLocal(Owner(), destPosition, durationTime).SetEase(ease).SetRealTime(isTimeScaleIgnore);
}

Task<> BaseAnimItem::Move(const SMoveAnimData& data, Token ct, bool isTimeScaleIgnore)
{
    return Move(data.destPosition, data.durationTime, data.startPosition, ct, isTimeScaleIgnore, data.ease);
}

Task<> BaseAnimItem::Scale(Vector3 finScale, float durationTime, Token ct, Vector3 startSccale, bool isTimeScaleIgnore,
                           Ease ease)
{
    if (ct.IsCancellationRequested())
        return {};
    if (Differs(startSccale, Owner().LocalScale()))
        Owner().SetLocalScale(startSccale);
    return Tweens::Scale(Owner(), finScale, durationTime).SetEase(ease).SetRealTime(isTimeScaleIgnore);
}

// The data has a duration and an ease for each direction, so the caller passes the pair it wants;
// the scale still runs from startScale to finScale.
Task<> BaseAnimItem::Scale(const SScaleAnimData& data, float durationTime, Token ct, bool isTimeScaleIgnore, Ease ease)
{
    return Scale(data.finScale, durationTime, ct, data.startScale, isTimeScaleIgnore, ease);
}

Task<> BaseAnimItem::Fade(float alphaStart, float alphaFin, float durationTime, Token ct, bool isTimeScaleIgnore,
                          Ease ease)
{
    if (!canvasGroup || ct.IsCancellationRequested())
        return {};
    canvasGroup->Alpha = alphaStart;
    return Tweens::Fade(*canvasGroup, alphaFin, durationTime).SetEase(ease).SetRealTime(isTimeScaleIgnore);
}

Task<> BaseAnimItem::Fade(const FadeAnimData& data, float durationTime, Token ct, bool isTimeScaleIgnore, Ease ease)
{
    return Fade(data.startAlpha, data.finAlpha, durationTime, ct, isTimeScaleIgnore, ease);
}

Task<> BaseAnimItem::Bubble(Vector3 finScale, Vector3 startScale, float scaleUpDuration, float scaleDownDuration,
                            Token ct, Ease upEase, Ease downEase)
{
    // While a bubble is held, another is refused, and its caller gets an empty task that does not
    // wait for the first.
    if (ct.IsCancellationRequested() || _scaleSeq)
        return {};
    Owner().SetLocalScale(startScale);
    // The second leg returns to where the first began: from 1 to 1.2 in 0.1 seconds and back in
    // 0.2 takes 0.3 in all.
    _scaleSeq = Sequence(*this)
                    .Append(Tweens::Scale(Owner(), finScale, scaleUpDuration).SetEase(upEase))
                    .Append(Tweens::Scale(Owner(), startScale, scaleDownDuration).SetEase(downEase));
    return _scaleSeq;
}

Task<> BaseAnimItem::Bubble(const SScaleAnimData& data, Token ct)
{
    return Bubble(data.finScale, data.startScale, data.scaleUpDuration, data.scaleDownDuration, ct, data.upEase,
                  data.downEase);
}

// One pulse, not a loop. The final alpha comes before the start alpha here, the reverse of Fade,
// so the two calls cannot be swapped as they stand.
Task<> BaseAnimItem::Blink(float finAlpha, float startAlpha, float alphaUpDuration, float alphaDownDuration, Token ct,
                           Ease upEase, Ease downEase)
{
    if (ct.IsCancellationRequested() || _alphaSeq || !canvasGroup)
        return {};
    canvasGroup->Alpha = startAlpha;
    _alphaSeq = Sequence(*this)
                    .Append(Tweens::Fade(*canvasGroup, finAlpha, alphaUpDuration).SetEase(upEase))
                    .Append(Tweens::Fade(*canvasGroup, startAlpha, alphaDownDuration).SetEase(downEase));
    return _alphaSeq;
}

Task<> BaseAnimItem::Blink(const FadeAnimData& data, Token ct)
{
    return Blink(data.finAlpha, data.startAlpha, data.alphaUpDuration, data.alphaDownDuration, ct, data.upEase,
                 data.downEase);
}

void BaseAnimItem::SetInstantMove(Vector3 destPosition)
{
    // A tween still running would overwrite the new position on its next update.
    MoveAnimReset();
    Owner().SetLocalPosition(destPosition);
}

void BaseAnimItem::SetInstantScale(Vector3 finScale)
{
    ScaleAnimReset();
    Owner().SetLocalScale(finScale);
}

void BaseAnimItem::SetInstantFade(float finAlpha)
{
    FadeAnimReset();
    if (canvasGroup)
        canvasGroup->Alpha = finAlpha;
}

// Moves stop as well, because ScaleAnimReset begins with MoveAnimReset.
void BaseAnimItem::AnimReset()
{
    FadeAnimReset();
    ScaleAnimReset();
}

// Stops by target, and Move and Scale both target the owner, so a single scaling ends here too and
// stays at the scale it had reached.
void BaseAnimItem::MoveAnimReset()
{
    Tween::StopAll(&Owner());
}

void BaseAnimItem::ScaleAnimReset()
{
    MoveAnimReset();
    // Bubble builds its sequence on the component, not on the owner, so it is stopped through its
    // own handle.
    _scaleSeq.Stop();
}

void BaseAnimItem::FadeAnimReset()
{
    Tween::StopAll(canvasGroup.Get());
    _alphaSeq.Stop();
}

// Runs from the current fill to an end held within 0 and 1, so 1.3 fills to 1. The tween itself is
// returned, which leaves the caller free to adjust or stop it.
Tween AnimationExtensionUtils::AnimateFillAmount(Image& image, float endValue, float duration)
{
    return Tweens::Member(image, &Image::Fill, Clamp01(endValue), duration);
}
}
