#include "data-assets/GameData.h"

#include "data-assets/DataAssetTypes.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/UserWrapper.h"
#include "data-assets/levels/BattleRules.h"
#include "engine/assets/Assets.h"

namespace Game::GameData
{
using Engine::Assets;

DatabaseWrapper& Load()
{
    RegisterDataAssetTypes();
    return Assets::Load<DatabaseWrapper>("database");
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
