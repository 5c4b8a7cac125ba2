/*
 * Decides whether a player can build or upgrade an item, and says why not. Both checks first turn
 * away items for which no price applies, then read the price and compare it with the player's
 * balances through CheckFunds. They charge nothing: the result carries the balances that were
 * found, so the caller can show them or go on from there.
 */
#include "model/meta/inventory/UpgradeExtensions.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/profile/User.h"
#include "utility/text/Format.h"

namespace GameEngine::inline UpgradeExtensions
{
using Utility::Format;

namespace
{
constexpr const char* EmbededMessage = "Embeded entities not supported";

struct Funds
{
    bool EnoughFragments = false;
    bool EnoughCoins = false;
    UpdradeCostItems Balances;
};

Funds CheckFunds(const User& user, const UpgradeableItemPrototype& prototype, UpgradeCost cost)
{
    Funds funds;
    // These names refer into funds.Balances, so the two lookups below fill the result directly.
    // Both run even if the first falls short.
    auto& [fragments, coins] = funds.Balances;
    funds.EnoughFragments = HaveEnoughCurrency(user, cost.FragmentsCost, prototype.FragmentsGuid, fragments);
    funds.EnoughCoins = HaveEnoughCurrency(user, cost.CoinsCost, Database::DBConfig().CoinsGuid(), coins);
    return funds;
}

// A null balance counts as 0. A part that costs nothing is not looked up, so its text reads 0/0
// whatever the player holds.
int Held(const std::shared_ptr<CurrencyItem>& balance)
{
    return balance ? balance->Quantity() : 0;
}
}

bool HaveEnoughCurrency(const User& user, int cost, const std::optional<std::string>& currencyGuid,
                        std::shared_ptr<CurrencyItem>& currencyItem)
{
    // Cleared first, so that a free part does not leave the caller with an old pointer.
    currencyItem = nullptr;
    if (cost <= 0)
        return true;
    // A balance equal to the cost is enough.
    return user.Inventory.TryGetValue(currencyGuid, currencyItem) && currencyItem->Quantity() >= cost;
}

CanBuildResult CanBuild(const User& user, const std::string& itemGuid)
{
    if (user.Inventory.Contains(itemGuid))
        return {.Message = "Already builded"};
    const auto prototype = Database::Get<UpgradeableItemPrototype>(itemGuid);
    if (!prototype)
        return {.Message = "Not found in database"};
    if (prototype->IsEmbeded)
        return {.Prototype = prototype, .Message = EmbededMessage};

    const UpgradeCost cost = prototype->BuildCost();
    const Funds funds = CheckFunds(user, *prototype, cost);
    // Fragments are also reported on their own: with enough of them but too few coins,
    // IsEnoughFragments is true and CanBuild false.
    CanBuildResult result{funds.EnoughFragments && funds.EnoughCoins, funds.EnoughFragments, prototype, funds.Balances};
    if (!result.CanBuild)
        result.Message = Format("Fragments: {0}/{1} Coins: {2}/{3}", Held(funds.Balances.Fragments), cost.FragmentsCost,
                                Held(funds.Balances.Coins), cost.CoinsCost);
    return result;
}

CanUpgradeResult CanUpgrade(const User& user, const std::string& itemGuid)
{
    const auto item = user.Inventory.GetValue<UpgradeableStaticItem>(itemGuid);
    if (!item)
        return {.Message = Format("Item {0} not found in inventory", itemGuid)};
    const auto& prototype = item->RequirePrototype<UpgradeableItemPrototype>();
    if (prototype.IsEmbeded)
        return {.Item = item, .Message = EmbededMessage};
    // Stored below the first level: there is no price to read. Above the last it is at the top, as below.
    if (item->Level < 0)
        return {.Item = item,
                .Message = Format("There is no level {0} among {1}", item->Level, prototype.MaxLevel() + 1)};
    // This must come before the price is read, since asking for one at the highest level throws.
    if (item->IsMaxLevel())
        return {.Item = item, .Message = Format("Item at max Level {0}(display)", item->DisplayLevel())};

    const UpgradeCost cost = item->UpgradeCost();
    // The names bind by position and must follow the order of the fields in Funds.
    const auto [enoughFragments, enoughCoins, balances] = CheckFunds(user, prototype, cost);
    CanUpgradeResult result{enoughFragments && enoughCoins, enoughFragments, item, cost, balances};
    // Only one shortage is named, and coins come first when both fall short.
    if (!enoughCoins)
        result.Message = Format("Not enough coins: Cost: {0} User: {1}", cost.CoinsCost, Held(balances.Coins));
    else if (!enoughFragments)
        result.Message =
            Format("Not enough fragmets: Cost: {0} User: {1}", cost.FragmentsCost, Held(balances.Fragments));
    return result;
}
}
