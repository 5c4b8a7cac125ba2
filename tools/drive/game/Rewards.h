#pragma once

namespace Drive
{
class Driver;

// Waits for the reward screen and taps through all of it, without doubling anything.
void CollectRewards(Driver& driver);
// The same, tapping on every frame from the screen's first one, before anything has settled.
void RushRewards(Driver& driver);
}
