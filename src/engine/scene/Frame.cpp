/*
 * Advances the clocks and then takes the game through one frame, phase by phase. The clocks move
 * first, so every phase sees the same times.
 */
#include "engine/scene/Frame.h"

#include "engine/async/Scheduler.h"
#include "engine/scene/Constraints.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "utility/Log.h"

namespace Engine
{
namespace
{
void RunPhase(Phase phase, void (*own)() = nullptr)
{
    if (own)
        own();
    Guarded([&] { Frame::On(phase).Invoke(); });
}
}

void Frame::Run(float realSeconds, bool played)
{
    Time::_realDelta = std::max(realSeconds, 0.f);
    // A hitch of 2 s at scale 1 gives 1/3 s of game time, while real time moves on by the full 2
    // s.
    Time::_delta = played ? std::min(Time::_realDelta, LongestDelta) * Time::_scale : 0;
    Time::_realNow += Time::_realDelta;
    Time::_now += Time::_delta;
    ++Time::_frameCount;

    RunPhase(Phase::Input);
    RunPhase(Phase::FirstFrames, Scene::RunFirstFrames);
    RunPhase(Phase::Tasks, Scheduler::RunTasks);
    RunPhase(Phase::Update, Scene::RunUpdates);
    RunPhase(Phase::Tweens, Tween::AdvanceAll);
    RunPhase(Phase::Routines, Scheduler::RunRoutines);
    RunPhase(Phase::LateUpdate, Scene::RunLateUpdates);
    RunPhase(Phase::Constraints, Constraint::ApplyAll);
    RunPhase(Phase::Destruction, Scene::FinishFrame);
    RunPhase(Phase::Layout);
    RunPhase(Phase::Draw);
}

Utility::Event<>& Frame::On(Phase phase)
{
    // Draw must stay the last phase, as it sizes the array. The events are never destroyed, so
    // handlers can still be reached while statics go at exit.
    static auto* const events = new std::array<Utility::Event<>, static_cast<int>(Phase::Draw) + 1>;
    return events->at(static_cast<std::size_t>(phase));
}

void LogFailure(const std::exception& error, const SceneObject* where)
{
    Utility::Log::E(where ? where->Path() + ": " + error.what() : error.what());
}
}
