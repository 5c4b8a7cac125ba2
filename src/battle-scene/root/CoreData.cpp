#include "battle-scene/root/CoreData.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/tasks/TaskData.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ChainDelay)
{
    FIELDS(State, Delay);
}

DESCRIBE(CoreData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, Rules, TaskData, PlayerShipData, AsteroidData, EnemyShipData, BoardData);
    FIELDS(_chainDelays, MainMenuMusic, Episodes);
}

std::shared_ptr<GameEngine::CoreConfig> CoreData::GetConfig() const
{
    return Rules->GetConfig();
}

float CoreData::GetChainDelay(GameEngine::MatchingChainState state) const
{
    const auto found = std::ranges::find(_chainDelays, state, &ChainDelay::State);
    return found == _chainDelays.end() ? 0 : found->Delay;
}
}
