/*
 * Supplies a battle with its shared settings: the rules' config, the pause for each state of a
 * chain and the early reading of a level's pictures. CoreWrapper asks GetChainDelay before it
 * replays a state. PrefetchPictures follows a level's ids to their registered visuals and hands
 * what it finds to SceneDrawer, leaving out whatever has no visual.
 */
#include "battle-scene/root/CoreData.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/tasks/TaskData.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/SceneDrawer.h"
#include "model/battle/enemies/GroupConfig.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/battle/enemies/MetaEntityConfig.h"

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
    // Rules has to be set before this is called.
    return Rules->GetConfig();
}

float CoreData::GetChainDelay(GameEngine::MatchingChainState state) const
{
    // If a state is listed twice, the first entry counts. With FallShapesStart at 0.2 as the sole
    // entry, that state gives 0.2 and Complete gives 0.
    const auto found = std::ranges::find(_chainDelays, state, &ChainDelay::State);
    return found == _chainDelays.end() ? 0 : found->Delay;
}

void CoreData::PrefetchPictures(const GameEngine::LevelConfig& level) const
{
    using Engine::SceneDrawer;
    using Utility::SceneKit::UIDObjectBase;

    if (const auto* backdrop = UIDObjectBase::Find<BackgroundVisualIdWrapper>(level.BackgroundVisualId))
    {
        SceneDrawer::Prefetch(backdrop->MainBackgroundTexture);
        if (backdrop->StarEnabled)
            SceneDrawer::Prefetch(backdrop->StarSprite);
    }
    // Only the kinds that the groups name: what a script may add on the way is read when it comes.
    for (const GameEngine::LevelGroup& group : level.LevelGroups)
    {
        // A group may lack a config. The pointer is then null, both casts below give null, and the
        // group is passed over.
        const GameEngine::MetaEntityConfig* config =
            group.GroupConfig ? group.GroupConfig->ObjectConfig.get() : nullptr;
        if (const auto* ship = dynamic_cast<const GameEngine::EnemyShipConfig*>(config))
        {
            if (const auto* look = UIDObjectBase::Find<EnemyShipVisualIdWrapper>(ship->VisualId))
                SceneDrawer::Prefetch(look->VisualTemplate);
            // The explosion belongs to the ship data rather than to one look, so it is requested
            // even when the ship's own visual is not found.
            if (EnemyShipData)
                SceneDrawer::Prefetch(EnemyShipData->ExplosionTemplate);
        }
        else if (const auto* asteroid = dynamic_cast<const GameEngine::AsteroidConfig*>(config))
            for (const GameEngine::VisualId id : asteroid->VisualIdVariations)
                if (const auto* look = UIDObjectBase::Find<AsteroidVisualIdWrapper>(id))
                    SceneDrawer::Prefetch(look->Sprite);
    }
}
}
