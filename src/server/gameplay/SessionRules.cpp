#include "server/gameplay/Rules.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/AdCurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/ShopGroupPrototype.h"
#include "server/Clock.h"
#include "utility/Saturating.h"

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
// Fragments are left out: holding them, even at 0, shows their weapon or ship as a blueprint.
void AddMissingCurrencies(Action& action)
{
    for (const auto& currency : Database::Get<CurrencyPrototype>())
    {
        if (currency->IsFragments || action.User.Inventory.Contains(currency->Guid))
            continue;
        // Without overflow, a currency with a timer stops when it is full.
        const int amount = currency->HaveTimer() ? std::numeric_limits<int>::max() : 0;
        action.User.Inventory.AddCurrencyItem(currency->Guid, amount, false, &action.Log);
    }
}

// The hangar lists, and numbers its selection among, only the fits of ships that the player owns. A fit of a ship
// that has since left the game is left out here too, so that the selection names the same fit on both sides. A
// profile without any ship, which no hangar opens, keeps what it has.
void DropFitsOfShipsNotOwned(User& user)
{
    if (std::ranges::empty(user.Inventory.Ships()))
        return;
    std::erase_if(user.ShipFits, [&](const PlayerShipFitData& fit) {
        return !fit.ShipGuid || !user.Inventory.GetValue<ShipItem>(*fit.ShipGuid);
    });
}
}

void StartNewProfile(User& user)
{
    user.CreationTime = Now();
    // The profile that every player starts from is written by hand and holds no start times. Without one a balance
    // below its top would count as refilled since the year 1, and the amount written would never be seen.
    for (const auto& item : user.Inventory.CurrencyItems())
    {
        if (const auto stamina = std::dynamic_pointer_cast<StaminaCurrencyItem>(item))
            stamina->StartRegenIfUnset(user.CreationTime);
        else if (const auto allowance = std::dynamic_pointer_cast<AdCurrencyItem>(item))
            allowance->StartCycleIfUnset(user.CreationTime);
    }
}

void StartSession(Action& action)
{
    User& user = action.User;
    Utility::Saturating::Increment(user.SessionCount);
    user.SessionStartTime = Now();
    // The level under way is left alone: the player may be fighting it on another device, whose win must still count.

    AddMissingCurrencies(action);
    DropFitsOfShipsNotOwned(user);
    for (const auto& group : Database::Get<ShopGroupPrototype>())
        group->SS_Init(action.Answer.User, &action.Log);

    const auto& wheel = Database::DBConfig().RandomRewardPlaceConfig;
    if (wheel && !(user.RandomRewardPlaceSpan && user.RandomRewardPlaceSpan->IsValid(*wheel)))
        user.RandomRewardPlaceSpan = wheel->Trim(0);
}
}
