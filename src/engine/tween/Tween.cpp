/*
 * Keeps the list of running animations, advances them frame by frame and lays them out on
 * sequences. A new tween or sequence joins the list through Launch, and the setters then fill in
 * its Animation through the handle. AdvanceAll steps the animations that run by themselves and
 * afterwards drops the ended ones and those that a sequence has taken over. A sequence holds its
 * steps in its own Animation, sorted by start time, so the list no longer has to own them.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/Time.h"
#include "engine/tween/Animation.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Allocated once and not freed, so the list still exists while other static objects are destroyed
// at exit.
std::vector<std::shared_ptr<Animation>>& Running()
{
    static auto* const running = new std::vector<std::shared_ptr<Animation>>;
    return *running;
}

bool RunsByItself(const std::shared_ptr<Animation>& animation)
{
    // A step inside a sequence is moved by that sequence; counting, advancing or stopping it here
    // as well would handle it twice.
    return !animation->HasEnded() && !animation->InSequence;
}

template <class Member, class Value>
void Set(const std::shared_ptr<Animation>& animation, Member Animation::* member, Value&& value)
{
    // Setting anything on an empty handle or an ended animation does nothing, which lets the
    // setters be chained without a check.
    if (animation && !animation->HasEnded())
        (*animation).*member = std::forward<Value>(value);
}
}

Tween::Tween(const Object& target, float duration, std::function<void(float)> apply, std::function<void()> begin)
{
    Launch(std::make_shared<Animation>());
    _animation->Target = target;
    // Negative and NaN durations both fail the comparison and become 0.
    _animation->Length = duration > 0 ? duration : 0;
    _animation->Apply = std::move(apply);
    _animation->Begin = std::move(begin);
}

void Tween::Launch(std::shared_ptr<Animation> animation)
{
    _animation = std::move(animation);
    // The list shares ownership, which keeps the animation running after the handle is dropped.
    Running().push_back(_animation);
}

Tween& Tween::SetEase(Ease ease)
{
    Set(_animation, &Animation::Easing, ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    Set(_animation, &Animation::Delay, std::max(seconds, 0.f));
    return *this;
}

Tween& Tween::SetLoops(int count, LoopKind kind)
{
    // Zero loops count as one; negative counts such as Forever pass through unchanged.
    Set(_animation, &Animation::Loops, count == 0 ? 1 : count);
    Set(_animation, &Animation::Looping, kind);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime)
{
    Set(_animation, &Animation::RealTime, realTime);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    Set(_animation, &Animation::OnStart, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    Set(_animation, &Animation::OnComplete, std::move(callback));
    return *this;
}

bool Tween::IsActive() const
{
    return _animation && !_animation->HasEnded();
}

void Tween::Stop(bool complete) const
{
    // A copy, because whoever awaits the tween may assign this handle.
    if (const auto animation = _animation)
        complete ? animation->Complete() : animation->End();
}

void Tween::StopAll(const Object* target, bool complete)
{
    // Those that a callback starts meanwhile are spared.
    for (std::size_t i = 0, count = Running().size(); target && i < count; ++i)
        if (const auto animation = Running()[i]; RunsByItself(animation) && animation->Target == target)
            complete ? animation->Complete() : animation->End();
}

Task<> Tween::Finished() const
{
    return IsActive() ? _animation->Finished.GetTask() : Task<>();
}

std::size_t Tween::Count()
{
    return std::ranges::count_if(Running(), RunsByItself);
}

void Tween::AdvanceAll()
{
    // One that a callback starts begins in the next frame.
    for (std::size_t i = 0, count = Running().size(); i < count; ++i)
        if (const auto animation = Running()[i]; RunsByItself(animation))
        {
            const float seconds = animation->RealTime ? Time::RealDelta() : Time::Delta();
            // At zero delta, as in a pause, a tween is left alone unless its target is gone; then
            // it is advanced anyway so that it need not wait for time to move again.
            if (seconds > 0 || !animation->Target)
                animation->Advance(seconds);
        }
    // Erasing waits until the loop is over, since the indices above must stay put. Steps of a
    // sequence leave here too, as the sequence's Steps hold them.
    std::erase_if(Running(), std::not_fn(RunsByItself));
}

void Tween::EndAll()
{
    // The list is emptied first, so a tween started while these are abandoned lands in a fresh
    // list and does not disturb the loop.
    for (const auto& animation : std::exchange(Running(), {}))
        animation->Abandon();
}

Sequence::Sequence(const Object& owner)
{
    Launch(std::make_shared<Animation>());
    _animation->Target = owner;
    _animation->Easing = Ease::Linear;
}

Sequence& Sequence::Append(const Tween& step)
{
    if (!IsActive())
        return *this;
    // With a Length of 2, a step of one second starts at 2 and makes the Length 3. A Join after it
    // starts at 2 as well.
    _animation->LastAppendTime = _animation->Length;
    return Join(step);
}

Sequence& Sequence::Join(const Tween& step)
{
    return IsActive() ? Insert(_animation->LastAppendTime, step) : *this;
}

Sequence& Sequence::Insert(float time, const Tween& step)
{
    // A sequence inserted into itself would own itself and never be freed.
    if (!IsActive() || !step.IsActive() || step._animation == _animation)
        return *this;

    Animation& content = *step._animation;
    content.InSequence = true;
    // The step's delay is read once, here, and becomes part of its start: inserted at 1 with a
    // delay of 0.5 it starts at 1.5. Setting the delay later does not move Start.
    const float start = time + content.Delay;
    auto& steps = _animation->Steps;
    // Steps stay sorted by start, and upper_bound puts a step behind those with the same start, so
    // equal starts keep the order of insertion.
    steps.insert(std::ranges::upper_bound(steps, start, {}, &Animation::Step::Start), {start, step._animation});
    _animation->Length = std::max(_animation->Length, start + content.TotalLength());
    return *this;
}

Sequence& Sequence::AppendPause(float seconds)
{
    if (IsActive())
    {
        _animation->LastAppendTime = _animation->Length;
        _animation->Length += std::max(seconds, 0.f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // LastAppendTime stays as it is, so a Join after the callback still goes beside the last
    // appended step or pause.
    return InsertCallback(IsActive() ? _animation->Length : 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (!IsActive() || !_animation->Target)
        return *this;
    // The callback is the OnComplete of a tween of zero length that changes nothing. Its
    // constructor needs a live target to refer to, hence the check above.
    return Insert(time, Tween(*_animation->Target, 0, [](float) {}).OnComplete(std::move(callback)));
}
}
