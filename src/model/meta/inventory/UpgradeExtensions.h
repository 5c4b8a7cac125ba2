#pragma once

#include "model/meta/inventory/UpgradeCost.h"

#include <memory>
#include <optional>
#include <string>

// Whether a player can build or upgrade a ship or weapon. The screens ask for their buttons and bars, and the server
// before it charges.
namespace GameEngine
{
class CurrencyItem;
class UpgradeableItemPrototype;
class UpgradeableStaticItem;
class User;

// The balances that a check has looked at. One is null if the player has none, or the price has no such part.
struct UpdradeCostItems
{
    std::shared_ptr<CurrencyItem> Fragments;
    std::shared_ptr<CurrencyItem> Coins;
};

struct CanBuildResult
{
    bool CanBuild = false;
    bool IsEnoughFragments = false;
    std::shared_ptr<UpgradeableItemPrototype> Prototype;
    UpdradeCostItems Currencies;
    // Why not. Empty when it can be built.
    std::string Message;
};

struct CanUpgradeResult
{
    bool CanUpgrade = false;
    bool IsEnoughFragments = false;
    std::shared_ptr<UpgradeableStaticItem> Item;
    GameEngine::UpgradeCost UpgradeCost;
    UpdradeCostItems Currencies;
    // Why not. Empty when it can be upgraded.
    std::string Message;
};

inline namespace UpgradeExtensions
{
bool HaveEnoughCurrency(const User& user, int cost, const std::optional<std::string>& currencyGuid,
                        std::shared_ptr<CurrencyItem>& currencyItem);
CanBuildResult CanBuild(const User& user, const std::string& itemGuid);
CanUpgradeResult CanUpgrade(const User& user, const std::string& itemGuid);
}
}
