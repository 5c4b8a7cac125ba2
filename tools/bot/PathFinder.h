#pragma once

#include "utility/int2.h"
#include "utility/random/Generator.h"

#include <vector>

namespace GameEngine
{
class Core;
}

// Chooses a move for a board on which no path is being drawn, and leaves the board as it was. The result lists the
// main cells to drag over; it is empty when there is no move.
namespace Bot
{
using Path = std::vector<Utility::int2>;

// One that serves the level's tasks, charges the best weapons and mends what is damaged.
Path FindGoodPath(GameEngine::Core& core);
// Any legal one, and mostly a short one.
Path FindRandomPath(GameEngine::Core& core, Utility::Generator& random);
}
