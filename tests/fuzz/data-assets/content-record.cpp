// Any bytes as one designer record's file, of whatever kind its `type` names (a weapon, a ship, a shop item or group,
// a reward table, a condition...), read over the rest of the game's content as the game reads it. Wrong content must
// be refused with an error that says where (file:line), and a record that is read must pass or fail the load-time
// checks without a crash. A record of the database that passes them goes into the database, which must then write
// itself out as the server reads it, and read back the same; a reward that passes validation as well is given to a new
// player.
//
// As for levels, the content is read once and each input is read beside it under a name of its own; the checks look
// at what the input brought. Run it with -detect_leaks=0 too.
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/GameData.h"
#include "data-assets/rewards/RewardConfigWrapper.h"
#include "engine/assets/Assets.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/IDatabaseObject.h"
#include "model/meta/profile/User.h"
#include "tests/fuzz/data-assets/RealContent.h"
#include "utility/Errors.h"
#include "utility/json/SerializationException.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace
{
using namespace Game;
using GameEngine::Database;

struct Content
{
    int Read = 0;

    Content() { Fuzz::ReadRealContent(); }
};

Content& Real()
{
    static Content content;
    return content;
}

// A database read from the input writes its GUIDs onto the real records that it lists, and puts itself in the real
// database's place, whether or not it is whole; the real one, built again, takes both back.
void RestoreRealDatabase()
{
    Engine::Assets::Load<DatabaseWrapper>("database").InitDb();
}

// The record as the server receives it in the database's text, which must read back and write out the same again.
void WriteOut(const std::string& guid, const std::shared_ptr<GameEngine::IDatabaseObject>& record)
{
    const auto real = Database::DatabaseReadOnly();
    Database::Objects objects;
    objects.Add(guid, record);
    Database::Init(std::move(objects));
    const std::string text = Database::Save();
    Database::Init(Database::Parse(text));
    const std::string again = Database::Save();
    Database::Init(std::const_pointer_cast<Database::Objects>(real));
    if (again != text)
    {
        std::fprintf(stderr, "The database's text changes when it is read back:\n%s\n%s\n", text.c_str(),
                     again.c_str());
        __builtin_trap();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Content& content = Real();
    const std::string path = "fuzzed/record-" + std::to_string(content.Read);
    const std::size_t before = Engine::Assets::Loaded().size();
    Engine::Asset* asset = nullptr;
    try
    {
        Engine::Assets::SetDocument(path, std::string_view(reinterpret_cast<const char*>(data), size));
        asset = &Engine::Assets::Load<Engine::Asset>(path);
    }
    catch (const Utility::SerializationException& refusal)
    {
        Fuzz::RequireWhere(refusal, path);
        return 0;
    }
    // What an asset refuses as it becomes whole, such as a database that lists a GUID twice.
    catch (const Utility::Exception& refusal)
    {
        Fuzz::RequireWhere(refusal, path);
        RestoreRealDatabase();
        return 0;
    }
    ++content.Read;
    // The parsed text is kept for a file that is never read again; an empty one in its place saves the memory.
    Engine::Assets::SetDocument(path, "{}");
    if (dynamic_cast<DatabaseWrapper*>(asset))
    {
        RestoreRealDatabase();
        return 0;
    }

    // The database unwraps its records as soon as it is read, before the checks: here one that lists only the input,
    // which then makes way for the real one again.
    auto* object = dynamic_cast<DatabaseObjectWrapper*>(asset);
    std::shared_ptr<GameEngine::IDatabaseObject> record;
    if (object)
    {
        const auto real = Database::DatabaseReadOnly();
        try
        {
            DatabaseWrapper database;
            database.Objects = {{path, object}};
            database.InitDb();
            record = Database::Get(path);
        }
        // It passes on what the record's own unwrapping throws, once that names its place.
        catch (const Utility::Exception& refusal)
        {
            Fuzz::RequireWhere(refusal, path);
            Database::Init(std::const_pointer_cast<Database::Objects>(real));
            return 0;
        }
        Database::Init(std::const_pointer_cast<Database::Objects>(real));
    }

    ContentReport report(before);
    CheckSafety(report);
    if (!report.Problems().empty())
        return 0;
    CheckBattleConventions(report);
    CheckMetaConventions(report);
    if (record)
        WriteOut(path, record);
    // A reward that passes validation too (which looks up the GUIDs that it names) is given to a new player, as a
    // level, a chest or a box would give it.
    if (auto* reward = dynamic_cast<RewardConfigWrapper*>(asset); reward && report.Problems().empty())
        GameData::NewUser()->AddReward(reward->GetConfig(), nullptr, nullptr);
    return 0;
}
