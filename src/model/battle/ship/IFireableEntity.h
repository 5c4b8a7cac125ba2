#pragma once

namespace GameEngine
{
// What the player's weapons can aim at.
struct IFireableEntity
{
    // Killed, though it stays in the battle until the end of the step.
    bool IsGameplayDestroyed = false;
    // From the player's ship, along the lane.
    float LineDistance = 0;
};
}
