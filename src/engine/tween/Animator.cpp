/*
 * Moves a normalized time through the current state each update, feeds every track's curve value
 * to its target, then raises Moved. At the end it is heading for, it stops and raises that end's
 * event; Play starts it again.
 */
#include "engine/tween/Animator.h"

#include "engine/assets/ContentFields.h"
#include "engine/math/Math.h"
#include "engine/scene/Time.h"

namespace Engine
{
DESCRIBE(Animator::Track)
{
    FIELDS(Curve, Target);
}

DESCRIBE(Animator::State)
{
    FIELDS(Name, Length, Tracks, ReachedEnd, ReachedStart);
}

DESCRIBE(Animator)
{
    BASE(Component);
    FIELDS(States, Speed);
}

int Animator::HashOf(std::string_view name)
{
    // Setting the lowest bit keeps the hash from being 0, which Play takes as the current state.
    return static_cast<int>(std::hash<std::string_view>()(name) | 1);
}

void Animator::Play(int stateHash, float normalizedTime)
{
    if (stateHash != 0)
    {
        const auto found = std::ranges::find(States, stateHash, [](const State& state) { return HashOf(state.Name); });
        if (found == States.end())
            throw Utility::KeyNotFoundException(Owner().Path() + " has no such animation state");
        _current = found - States.begin();
    }
    _time = normalizedTime;
    _playing = true;
}

void Animator::Update()
{
    if (!_playing || States.empty() || Speed == 0)
        return;

    const State& state = States.at(_current);
    // Half a second at speed 1 in a state of length 2 adds 0.25. A state without length jumps
    // straight to its end.
    _time = Clamp01(_time + (state.Length > 0 ? Speed * Time::Delta() / state.Length : std::copysign(1.f, Speed)));
    for (const Track& track : state.Tracks)
        track.Target(track.Curve.Evaluate(_time));
    Moved();

    // Cleared before the event, so that a handler may call Play and have it last.
    _playing = Speed > 0 ? _time < 1 : _time > 0;
    if (!_playing)
        Speed > 0 ? state.ReachedEnd() : state.ReachedStart();
}
}
