#pragma once

#include "utility/Mortal.h"

namespace GameEngine
{
class Core;
}

namespace Bot
{
// A fingerprint of what a battle publishes, and in which step. Two battles with the same digest went the same way.
class EventDigest : public Utility::Mortal
{
public:
    // Before the battle starts.
    explicit EventDigest(GameEngine::Core& core);
    EventDigest(const EventDigest&) = delete;

    std::uint64_t Value() const { return _value; }

private:
    // Records what `facts` makes of each such event's arguments.
    template <class TEvent, class Facts>
    void Follow(Facts facts);
    void Mix(double fact);

    GameEngine::Core& _core;
    std::uint64_t _value = 0xcbf29ce484222325;
    int _kindsFollowed = 0;
};
}
