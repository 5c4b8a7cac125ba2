#include "server/gameplay/Rules.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/log/InventoryEntries.h"
#include "model/meta/profile/FitExtensions.h"

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
// The hangar keeps one fit for each ship. The limit only keeps a player from bloating a profile that every request
// reads.
constexpr std::size_t MaxFits = 100;

void Charge(Action& action, const UpgradeableItemPrototype& item, UpgradeCost cost)
{
    action.Charge(item.FragmentsGuid, cost.FragmentsCost);
    action.Charge(Database::DBConfig().CoinsGuid(), cost.CoinsCost);
}
}

void UpdateShipFits(Action& action, std::string_view fitsJson)
{
    // Null entries are read so that the model's check can name them.
    const auto fits =
        SerializationUtils::DeserializeObject<std::optional<std::vector<std::optional<PlayerShipFitData>>>>(fitsJson);
    if (!fits || fits->size() > MaxFits)
        throw Refusal("Expected a list of at most {0} fits", MaxFits);
    // The hangar mends only the fit that it opens, and sends the others back as they came. One that a newer version of
    // the game has made wrong, by taking a mount away for instance, is kept as stored: refusing it would refuse every
    // change to the fits beside it. It is still not flown.
    const auto isStored = [&](const std::optional<PlayerShipFitData>& fit) {
        return fit && std::ranges::find(action.User.ShipFits, *fit) != action.User.ShipFits.end();
    };
    for (std::size_t i = 0; i < fits->size(); ++i)
        if (std::string error;
            !ValidateFit((*fits)[i] ? &*(*fits)[i] : nullptr, action.User, error) && !isStored((*fits)[i]))
            throw Refusal("Fit {0} invalid: {1}", i, error);

    // Unchanged, because the hangar saves again whatever comes back different.
    action.User.ShipFits.clear();
    for (const auto& fit : *fits)
        action.User.ShipFits.push_back(*fit);
}

void BuildItem(Action& action, const std::string& itemGuid)
{
    const CanBuildResult check = CanBuild(action.User, itemGuid);
    if (!check.CanBuild)
        throw Refusal(check.Message);

    action.Log.Schedule(BuildItemEntry::Create(itemGuid));
    Charge(action, *check.Prototype, check.Prototype->BuildCost());
    action.User.Inventory.AddStaticItem(itemGuid, &action.Log);
}

void UpgradeItem(Action& action, const std::string& itemGuid)
{
    const CanUpgradeResult check = CanUpgrade(action.User, itemGuid);
    if (!check.CanUpgrade)
        throw Refusal(check.Message);

    const auto entry = action.Log.Schedule(UpgradeItemEntry::Create(itemGuid));
    Charge(action, *check.Item->Prototype(), check.UpgradeCost);
    action.User.Inventory.UpgradeItemNoCost(itemGuid, entry.get());
}
}
