#include "server/gameplay/GameData.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "server/gameplay/Profiles.h"
#include "server/store/Store.h"
#include "utility/json/Node.h"
#include "utility/Log.h"

namespace Server
{
using namespace GameEngine;

namespace
{
// A reward or condition that contains itself would never end, nor ever be freed, so it is refused unread.
void RefuseLoops(const Utility::Node& node, std::vector<std::string_view>& openIds)
{
    if (const Utility::Node* reference = node.Find("$ref");
        reference && std::ranges::count(openIds, reference->Text) > 0)
        throw Refusal("Object {0} of the database contains itself", reference->Text);

    const Utility::Node* id = node.Find("$id");
    if (id)
        openIds.push_back(id->Text);
    for (const Utility::Node& item : node.Items)
        RefuseLoops(item, openIds);
    for (const auto& [name, value] : node.Members)
        RefuseLoops(value, openIds);
    if (id)
        openIds.pop_back();
}

void CheckInstalledDatabase()
{
    if (Database::Get<DBConfig>().empty())
        throw Refusal("The database has no DBConfig");
    const DBConfig& config = Database::DBConfig();
    for (const std::string& currency : {config.CoinsGuid(), config.CrystalsGuid(), config.StaminaGuid()})
        if (!Database::Get(currency))
            throw Refusal("The currency {0} is not in the database", currency);
    if (config.BaseLootBoxSlots < 0 || LBTotalSlotsCount() > DBConfig::MostLootBoxSlots)
        throw Refusal("The database offers {0} loot-box slots and {1} to buy; there can be 0 to {2} in all",
                      config.BaseLootBoxSlots, config.LootBoxSlotBuyCosts.size(), DBConfig::MostLootBoxSlots);
}
}

GameData::GameData(Store& store, std::string shippedDefaultProfile)
    : _store(store), _defaultProfile(std::move(shippedDefaultProfile))
{
    if (const auto database = _store.Profiles().FindUpload(Upload::Database))
    {
        Utility::Log::T("Using the uploaded database in place of the content's");
        Database::Load(*database);
    }
    if (auto profile = _store.Profiles().FindUpload(Upload::DefaultProfile))
    {
        Utility::Log::T("Using the uploaded default profile in place of the content's");
        _defaultProfile = std::move(*profile);
    }
    CheckInstalledDatabase();
    Profiles::Check(_defaultProfile);
}

void GameData::ReplaceDatabase(std::string_view json)
{
    std::vector<std::string_view> openIds;
    RefuseLoops(Utility::ParseJson(json), openIds);

    // The rules know only the installed database, so the upload is tried in its place. No other request runs meanwhile.
    const Database::Objects previous = *Database::DatabaseReadOnly();
    try
    {
        Database::Load(json);
        CheckInstalledDatabase();
        Profiles::Check(_defaultProfile);
        _store.Profiles().SaveUpload(Upload::Database, json);
        // What the rules run on must never be ahead of the disk.
        _store.SaveNow();
    }
    catch (...)
    {
        Database::Init(previous);
        throw;
    }
}

void GameData::ReplaceDefaultProfile(std::string_view json)
{
    Profiles::Check(json);
    _store.Profiles().SaveUpload(Upload::DefaultProfile, json);
    _store.SaveNow();
    _defaultProfile = json;
}
}
