#pragma once

#include <string>

namespace Drive
{
class Driver;

// Goes through the tutorial like someone who does exactly as they are shown.
class Pupil
{
public:
    explicit Pupil(Driver& driver) : _driver(driver) {}

    // read, skim, follow-hand, expect-step.
    static void AddCommands(Driver& driver);

    // Waits for that step or hint, takes a screenshot of it, and taps until it is over or the player has the turn.
    void Read(const std::string& name);
    // Like Read, but with no time to read: taps on every frame that takes a tap, from the step's first frame.
    void Skim(const std::string& name);
    // Puts a finger where the hand presses, and moves it with the hand until that lifts.
    void FollowHand();

private:
    Driver& _driver;
};
}
