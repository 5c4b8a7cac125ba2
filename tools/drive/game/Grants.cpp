/*
 * Opens the server's store directly, reads the signed-in account's profile into a User, changes
 * the inventory and writes the whole profile back. What a guid means is decided by looking it up:
 * currency first, then loot box, and otherwise a static item, for which the amount does not count.
 */
#include "tools/drive/game/Grants.h"

#include "app/session/Login.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardConfig.h"
#include "server/store/Store.h"

namespace Drive
{
using namespace GameEngine;
using Utility::Require;

namespace
{
void AddBoxes(Inventory& inventory, const std::string& guid, int count)
{
    // Free slots are checked before each box, so full slots end the loop early and without an
    // error.
    for (int box = 0; box < count && LBHasEmptySlots(inventory); ++box)
    {
        const auto contents = std::make_shared<LootBoxRewardInfo>();
        contents->LootBoxRewardGuid = guid + "-content";
        inventory.AddLootBox(guid, contents, nullptr);
    }
}
}

void Grant(const std::filesystem::path& dataFolder, const std::string& guid, int amount)
{
    const std::string account = Require(Require(Game::Login::Account(), "The account").Id, "The account's id");
    Server::Store store(dataFolder / "server");
    const auto stored = store.Profiles().FindProfile(account);
    const auto user = SerializationUtils::DeserializeObject<User>(Require(stored, "The stored profile"));

    // A negative amount takes currency away, but at most what is held: with 30 held, -50 consumes
    // min(50, 30) = 30.
    if (const auto held = user->Inventory.GetValue<CurrencyItem>(guid); held && amount < 0)
        user->Inventory.ConsumeCurrencyItem(guid, std::min(-amount, held->Quantity()), false, nullptr);
    else if (Database::Get<CurrencyPrototype>(guid))
        user->Inventory.AddCurrencyItem(guid, amount, true, nullptr);
    else if (Database::Get<LootBoxPrototype>(guid))
        AddBoxes(user->Inventory, guid, amount);
    else
        user->Inventory.AddStaticItem(guid, nullptr);
    store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*user));
}
}
