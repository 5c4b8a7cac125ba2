#pragma once

#include "utility/Enum.h"

namespace GameEngine
{
enum class GameResultType
{
    Defeat,
    Win
};
ENUM_NAMES(GameResultType, Defeat, Win)
}
