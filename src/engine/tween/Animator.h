#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WiredEvent.h"
#include "engine/tween/Curve.h"

namespace Engine
{
// Plays one of several named states, each a set of curves that feed calls wired in content. It starts in the first.
class Animator : public Component
{
public:
    DESCRIBED(Animator);

    struct Track
    {
        DESCRIBED(Track);
        Engine::Curve Curve; // over the state's time, from 0 to 1
        WiredEvent<float> Target;
    };

    struct State
    {
        DESCRIBED(State);
        std::string Name;
        float Length = 1;
        std::vector<Track> Tracks;
        WiredEvent<> ReachedEnd;
        WiredEvent<> ReachedStart; // playing backwards
    };

    std::vector<State> States;
    // Negative plays backwards.
    float Speed = 1;
    // After the tracks have been applied.
    Utility::Event<> Moved;

    // Never 0.
    static int HashOf(std::string_view name);
    // Hash 0 is the current state. An unknown one throws.
    void Play(int stateHash, float normalizedTime);
    int CurrentHash() const { return States.empty() ? 0 : HashOf(States.at(_current).Name); }
    float NormalizedTime() const { return _time; }

private:
    void Update() override;

    std::size_t _current = 0;
    float _time = 0;
    bool _playing = true;
};
}
