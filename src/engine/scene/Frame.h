#pragma once

#include "utility/Event.h"

#include <exception>

namespace Engine
{
class SceneObject;

// The parts of a frame, in order.
enum class Phase
{
    Input,
    FirstFrames,
    Tasks,
    Update,
    Tweens,
    Routines,
    LateUpdate,
    Constraints,
    Destruction, // and a reload, if one was asked for
    Layout,
    Draw
};

// Runs the game one frame at a time. It knows no window: the caller says how much time has passed.
class Frame
{
public:
    // The most game time that one frame takes, so that a hitch does not skip an animation.
    static constexpr float LongestDelta = 1.f / 3;

    // Game time stands still in a frame that is not played, as while nobody can see the window; real time goes on.
    static void Run(float realSeconds, bool played = true);

    // Raised in that phase of every frame, after the engine core's own work.
    static Utility::Event<>& On(Phase phase);

    // The windowed loop keeps to this many frames a second.
    static inline int TargetRate = 60;
};

void LogFailure(const std::exception& error, const SceneObject* where = nullptr);

// Calls game code. A failure is logged and goes no further.
template <class Call>
void Guarded(Call&& call, const SceneObject* where = nullptr)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        LogFailure(error, where);
    }
}
}
