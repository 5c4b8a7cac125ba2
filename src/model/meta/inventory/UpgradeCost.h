#pragma once

#include "utility/json/Described.h"

namespace GameEngine
{
// The price of building a ship or weapon, or of raising it a level: its own fragments, and coins.
struct UpgradeCost
{
    DESCRIBED(UpgradeCost);

    int FragmentsCost = 0;
    int CoinsCost = 0;

    bool operator==(const UpgradeCost&) const = default;
};
}
