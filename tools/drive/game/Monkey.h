#pragma once

#include "engine/math/Vector.h"
#include "utility/random/Generator.h"

#include <string>

namespace Drive
{
class Driver;
class GameLauncher;

// A player with no plan and no patience: it taps, double-taps, drags, leaves or minimizes the window and moves the
// clock, at random but the same for the same seed. It fails on the fatal dialog, as the driver does on any logged
// error. Each input is printed, so that the end of the output shows the way to a failure.
class Monkey
{
public:
    Monkey(Driver& driver, GameLauncher& launcher, int seed) : _driver(driver), _launcher(launcher), _random(seed) {}

    // monkey.
    static void AddCommands(Driver& driver, GameLauncher& launcher);

    void Play(int inputs);
    // Plays battles out and taps calmly until the map shows. Throws if it never does.
    void FindTheMap();

private:
    void Act();
    void Wait(float seconds);
    // Somewhere on the screen.
    Engine::Vector2 AnyPoint();
    // On something that takes taps, if there is such a thing.
    Engine::Vector2 AnyTarget();
    void Drag(Engine::Vector2 from);
    void LoseFocus();
    // False unless there is a board that takes input.
    bool TryMove();
    // As the tutorial's hand shows, like a player who has had enough of the game's lessons. False without a hand.
    bool TryFollowHand();

    Driver& _driver;
    GameLauncher& _launcher;
    Utility::Generator _random;
};
}
