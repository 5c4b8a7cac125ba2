/*
 * Runs one value's animation or a time line of nested ones. Advance adds up time, Seek turns it
 * into a loop and a fraction, and Show eases the fraction and hands it to Apply or, through
 * ShowSteps, to the Seek of each step. Callbacks and setters may end the animation midway, so
 * _ended is checked again after they run.
 */
#include "engine/tween/Animation.h"

#include "engine/scene/Frame.h"

#include <cmath>

namespace Engine
{
namespace
{
// Frame times are floats, so they can add up to a hair under a tween's length.
constexpr double Tolerance = 1e-5;

// Through a copy, because a callback may replace itself or end the animation.
void Call(std::function<void()> callback)
{
    if (callback)
        Guarded(callback);
}
}

void Animation::Advance(float seconds)
{
    // A lost target ends the animation without OnComplete, though Finished still gets its result.
    if (!Target)
        return End();

    _elapsed += seconds;
    const double time = _elapsed - Delay;
    if (time < 0)
        return;
    if (Loops >= 0 && time >= TotalLength() - Tolerance)
        Complete();
    else
        Seek(time);
}

// Once: a setter or a callback that completes its own tween is shown the end from within this call.
void Animation::Complete()
{
    if (_ended || std::exchange(_completing, true))
        return;
    if (Loops >= 0 && Target)
    {
        Seek(TotalLength());
        // Taken out before the call, so it cannot run twice. A setter that ended the animation
        // during Seek prevents it.
        if (!_ended)
            Call(std::exchange(OnComplete, {}));
    }
    End();
}

void Animation::End()
{
    // Set first, so that a nested call from a step or a waiting task returns at once.
    if (std::exchange(_ended, true))
        return;
    for (const Step& step : Steps)
        step.Content->End();
    OnStart = OnComplete = nullptr;
    Finished.SetResult();
}

void Animation::Abandon()
{
    // Unlike End, this gives Finished no result.
    _ended = true;
    OnStart = OnComplete = nullptr;
    for (const Step& step : Steps)
        step.Content->Abandon();
}

void Animation::Seek(double time)
{
    if (_ended || !Target)
        return;
    if (!std::exchange(_begun, true))
    {
        Call(OnStart);
        Call(Begin);
    }

    // A length of 0 counts as the end, which also avoids dividing by it. With Length 2 and 3
    // loops, time 5 is loop 2 at 0.5, and time 6 is loop 2 at 1, not loop 3 at 0.
    const bool atEnd = Length <= 0 || ((Loops >= 0 || InSequence) && time >= TotalLength());
    const int loop = atEnd ? std::max(Loops, 1) - 1 : static_cast<int>(time / Length);
    if (loop > _loop && !Steps.empty())
    {
        // No step's end and no callback is skipped between two loops.
        Show(1, _loop);
        // A yoyo goes back over its steps from where they stand, so it needs no rewind.
        if (Looping != LoopKind::Yoyo)
            Rewind();
    }
    _loop = loop;
    Show(atEnd ? 1 : static_cast<float>(time / Length - loop), loop);
}

void Animation::Show(float fraction, int loop)
{
    if (_ended)
        return;
    if (Looping == LoopKind::Yoyo && loop % 2 == 1)
        fraction = 1 - fraction;
    const float progress = Evaluate(Easing, fraction);

    if (!Apply)
        return ShowSteps(fraction >= 1 ? Length : progress * Length, fraction >= 1);
    try
    {
        // Loop 2 at progress 0.5 applies 2.5, so each loop carries on from the last one's end.
        Apply(Looping == LoopKind::Incremental ? progress + loop : progress);
    }
    catch (const std::exception& error)
    {
        LogFailure(error);
        End();
    }
}

void Animation::ShowSteps(float time, bool atEnd)
{
    // Going backwards, later steps are shown first, so that an earlier step has the last word on a
    // value they share.
    const bool backwards = time < std::exchange(_stepTime, time);
    for (std::size_t i = 0; i < Steps.size() && !_ended; ++i)
    {
        // A copy, which keeps the content alive if a callback changes Steps.
        const Step step = Steps[backwards ? Steps.size() - 1 - i : i];
        Animation& content = *step.Content;
        const float own = time - step.Start;
        const bool passed = atEnd || own >= content.TotalLength();
        // Skips steps not yet reached and steps already finished. One that time has moved back
        // before is still shown once, at its start.
        if ((own < 0 && !atEnd && !content._reached) || (passed && content._passed))
            continue;

        content._reached = own >= 0 || atEnd;
        content._passed = passed;
        content.Seek(passed ? content.TotalLength() : std::max(own, 0.f));
        // Called without being taken out, so that it runs again in the next loop.
        if (passed && content.Target)
            Call(content.OnComplete);
    }
}

void Animation::Rewind()
{
    _stepTime = 0;
    _loop = 0;
    // Last to first, so that a value driven by several steps ends at the earliest one's start.
    // _begun stays set, so OnStart and Begin do not run again.
    for (std::size_t i = Steps.size(); i-- > 0;)
    {
        Animation& content = *Steps[i].Content;
        if (content._begun && content.Apply && content.Target)
            content.Show(0, 0);
        content.Rewind();
        content._reached = content._passed = false;
    }
}
}
