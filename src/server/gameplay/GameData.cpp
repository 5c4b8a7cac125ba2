#include "server/gameplay/GameData.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "server/gameplay/Profiles.h"
#include "server/store/Store.h"
#include "utility/Log.h"

namespace Server
{
using namespace GameEngine;

namespace
{
void CheckInstalledDatabase()
{
    if (Database::Get<DBConfig>().empty())
        throw Refusal("The database has no DBConfig");
    const DBConfig& config = Database::DBConfig();
    for (const std::string& currency : {config.CoinsGuid(), config.CrystalsGuid(), config.StaminaGuid()})
        if (!Database::Get(currency))
            throw Refusal("The currency {0} is not in the database", currency);

    // Written without references, a reward or condition that contains itself has no end, and the writer says so.
    for (const auto& [guid, object] : Database::DatabaseReadOnly())
        SerializationUtils::SerializeObject(object);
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
    // The rules know only the installed database, so the upload is tried in its place. No other request runs meanwhile.
    const Database::Objects previous = Database::DatabaseReadOnly();
    try
    {
        Database::Load(json);
        CheckInstalledDatabase();
        Profiles::Check(_defaultProfile);
        _store.Profiles().SaveUpload(Upload::Database, json);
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
    _defaultProfile = json;
}
}
