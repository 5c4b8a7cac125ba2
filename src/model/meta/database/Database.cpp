/*
 * Keeps the installed object map and the global configuration in two process-wide pointers.
 * Loading first parses the text into a separate map and then installs it, while lookups read
 * whichever map is installed at the time.
 */
#include "model/meta/database/Database.h"

#include "model/meta/database/DBConfig.h"
#include "model/meta/database/IKey.h"
#include "model/meta/database/SerializationUtils.h"

namespace GameEngine
{
namespace
{
using ObjectList = std::vector<std::shared_ptr<IDatabaseObject>>;

// Starts as an empty map, not null, so that a lookup before the first Init finds nothing instead
// of dereferencing null.
std::shared_ptr<Database::Objects> database = std::make_shared<Database::Objects>();
std::shared_ptr<DBConfig> currentConfig;
}

void Database::Init(std::shared_ptr<Objects> data)
{
    // Checked before the assignment, so that a null map leaves the old content in place.
    Utility::Require(data, "The database's objects");
    database = std::move(data);
    // Get walks the installed map, so this has to follow the assignment above.
    for (auto config : Get<GameEngine::DBConfig>())
        SetDBConfig(std::move(config));
}

std::shared_ptr<const Database::Objects> Database::DatabaseReadOnly()
{
    return database;
}

DBConfig& Database::DBConfig()
{
    return Utility::Require(currentConfig, "The global configuration");
}

void Database::SetDBConfig(std::shared_ptr<GameEngine::DBConfig> config)
{
    currentConfig = std::move(config);
}

std::string Database::Save()
{
    Utility::WriteOptions settings = SerializationUtils::GetNewSettings();
    settings.PreserveReferences = true;
    return SerializationUtils::SerializeObject(Utility::ToVector(Get<IDatabaseObject>()), settings);
}

Database::Objects Database::Parse(std::string_view data)
{
    // The optional lets the text "null" be told from an empty list: the first is refused below,
    // the second gives an empty database.
    const auto list = SerializationUtils::DeserializeObject<std::optional<ObjectList>>(data);
    Objects objects;
    // Two objects with the same GUID make Add throw, before anything is installed.
    for (const auto& object : Utility::Require(list, "The list of database objects"))
        objects.Add(Utility::Require(object, "A database object").Guid, object);
    return objects;
}

void Database::Load(std::string_view data)
{
    Init(Parse(data));
}

std::shared_ptr<IDatabaseObject> Database::Find(const std::optional<std::string>& guid)
{
    return guid ? FindShared(*database, *guid) : nullptr;
}
}
