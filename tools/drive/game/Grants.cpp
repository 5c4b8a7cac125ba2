#include "tools/drive/game/Grants.h"

#include "app/session/Login.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardInfo.h"
#include "server/store/Store.h"

namespace Drive
{
using namespace GameEngine;
using Utility::Require;

void Grant(const std::filesystem::path& dataFolder, const std::string& guid, int amount)
{
    const std::string account = Require(Require(Game::Login::Account(), "The account").Id, "The account's id");
    Server::Store store(dataFolder / "server");
    const auto stored = store.Profiles().FindProfile(account);
    const auto user = SerializationUtils::DeserializeObject<User>(Require(stored, "The stored profile"));

    if (Database::Get<CurrencyPrototype>(guid))
        user->Inventory.AddCurrencyItem(guid, amount, true, nullptr);
    else
        user->Inventory.AddStaticItem(guid, nullptr);
    store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*user));
}
}
