#pragma once

#include "utility/json/Described.h"

#include <optional>
#include <string>

namespace GameEngine
{
// A request to buy. It names the item that the buyer saw in the slot, so that nobody pays for an offer that has
// changed in the meantime.
struct ShopBuyArgs
{
    DESCRIBED(ShopBuyArgs);

    std::optional<std::string> GroupGuid;
    std::optional<std::string> ItemGuid;
    int SlotIndex = 0;
    int SelectedCostIndex = 0;

    bool operator==(const ShopBuyArgs&) const = default;
};
}
