#pragma once

#include "utility/Enum.h"

namespace GameEngine
{
// How a battle ended.
enum class GameResultType
{
    Defeat,
    Win
};
ENUM_NAMES(GameResultType, Defeat, Win)
}
