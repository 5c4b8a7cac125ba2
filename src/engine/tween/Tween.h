#pragma once

#include "engine/async/Task.h"
#include "engine/tween/Ease.h"

namespace Engine
{
class Animation;

enum class LoopKind
{
    Restart,
    Yoyo,
    Incremental // each loop goes on from where the last one ended
};
ENUM_NAMES(LoopKind, Restart, Yoyo, Incremental)

// A handle to a running animation; Tweens.h makes them. A tween starts by itself in the next tween phase, also on an
// inactive object, reads its start value only once its delay is over, and stops when its target is destroyed. It runs
// on if the handle is dropped, and an empty handle accepts every call. Whoever awaits a stopped tween resumes normally.
class Tween
{
public:
    static constexpr int Forever = -1;

    Tween() = default;
    // Calls `begin` once, when the delay is over, and from then on `apply` with the eased progress.
    Tween(const Object& target, float duration, std::function<void(float progress)> apply,
          std::function<void()> begin = {});

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopKind kind = LoopKind::Restart);
    // Goes on while the game is paused.
    Tween& SetRealTime(bool realTime = true);

    // Each replaces the callback set before.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Where it stands; or, completing it, at its end value and with its OnComplete.
    void Stop(bool complete = false) const;
    // Every tween of that target, but not the steps inside a sequence.
    static void StopAll(const Object* target, bool complete = false);

    Task<> Finished() const;
    operator Task<>() const { return Finished(); }
    Task<> operator co_await() const { return Finished(); }

    // The tweens that are running.
    static std::size_t Count();

protected:
    friend class Frame;
    friend class Scene;
    friend class Sequence;

    static void AdvanceAll();
    static void EndAll();
    void Launch(std::shared_ptr<Animation> animation);

    std::shared_ptr<Animation> _animation;
};

// Tweens on one time line, run and stopped as one. Its own ease, linear unless set, bends the whole line.
class Sequence : public Tween
{
public:
    // An empty handle.
    Sequence() = default;
    // Starts a sequence, which ends when the owner is destroyed.
    explicit Sequence(const Object& owner);

    Sequence& Append(const Tween& step);
    // Beside the step that was appended last.
    Sequence& Join(const Tween& step);
    Sequence& Insert(float time, const Tween& step);
    Sequence& AppendPause(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
};
}
