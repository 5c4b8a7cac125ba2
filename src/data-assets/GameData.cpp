/*
 * Opens the content folder and gives out its main assets. Load registers the types, reads the
 * database and the battle rules, and ends with the safety check, so a caller that gets a database
 * back has passed all of these.
 */
#include "data-assets/GameData.h"

#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/DataAssetTypes.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/UserWrapper.h"
#include "data-assets/levels/BattleRules.h"
#include "engine/assets/Assets.h"
#include "utility/json/SerializationException.h"

namespace Game::GameData
{
using Engine::Assets;

DatabaseWrapper& LoadDatabase()
{
    // A copy made into a folder that was already there lies one level further down.
    if (!Assets::FindDocument("database"))
        throw Utility::SerializationException(Assets::Folder().string() +
                                              " has no database.yaml, so it is not a content folder");
    return Assets::Load<DatabaseWrapper>("database");
}

DatabaseWrapper& Load()
{
    // The types go first, since the store has to know the classes before it reads content made of
    // them.
    RegisterDataAssetTypes();
    auto& database = LoadDatabase();
    // The result is dropped on purpose: asking for the rules here makes wrong ones fail during
    // loading and not in the first battle.
    Rules();
    RequireSafe();
    return database;
}

void RequireSafe()
{
    // The problems are gathered first and thrown as one text, so a designer sees all that were
    // reported at once.
    ContentReport report;
    CheckSafety(report);
    if (!report.Problems().empty())
        throw Utility::SerializationException(report.ToString());
}

std::shared_ptr<GameEngine::User> NewUser()
{
    return Assets::Load<UserWrapper>("default-profile").Load();
}

BattleRules& Rules()
{
    return Assets::Load<BattleRules>("rules/battle");
}
}
