#pragma once

#include "utility/Enum.h"

namespace GameEngine
{
// Whose weapon abilities a battle switches off, as bit flags: the tower's, the side guns', or all.
enum class DisabledAbilities
{
    None = 0,
    TowerGun = 1,
    SideGuns = 2,
    All = -1
};
ENUM_NAMES(DisabledAbilities, None, TowerGun, SideGuns, All)

// The switches that the tutorial and the player's progress set for one battle.
struct CoreRuntimeConfig
{
    GameEngine::DisabledAbilities DisabledAbilities = GameEngine::DisabledAbilities::None;
    // Long paths do no extra damage.
    bool DisableMatchingMult = false;
};
}
