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

DatabaseWrapper& Load()
{
    RegisterDataAssetTypes();
    auto& database = Assets::Load<DatabaseWrapper>("database");
    Rules();
    RequireSafe();
    return database;
}

void RequireSafe()
{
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
