#pragma once

namespace Drive
{
class Driver;

// Waits for the reward screen and taps through all of it, without doubling anything.
void CollectRewards(Driver& driver);
}
