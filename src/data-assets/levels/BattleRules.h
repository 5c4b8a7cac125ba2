#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/core/CoreConfig.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/enemies/Line.h"

namespace Game
{
class BackgroundVisualIdWrapper;
class BoardRules;

// The lattice of places between which enemy ships fly.
class EnemyPathData : public Utility::SceneKit::WindowedDataAsset, public GameEngine::EnemyPathConfig
{
public:
    DESCRIBED(EnemyPathData);

    // A new record on every call.
    std::shared_ptr<GameEngine::EnemyPathConfig> GetConfig() const { return std::make_shared<EnemyPathConfig>(*this); }
};

// What the model needs to know about every battle. The battle scene's CoreData adds the views, which the tools cannot
// load.
class BattleRules : public PlainAsset<GameEngine::CoreConfig>
{
public:
    DESCRIBED(BattleRules);

    struct LineConfigWrapper : GameEngine::LineConfig
    {
        DESCRIBED(LineConfigWrapper);
    };

    // The length of one step, in seconds.
    float TickStep = 0;
    int Lines = 0;
    std::shared_ptr<LineConfigWrapper> LineConfig = std::make_shared<LineConfigWrapper>();
    Engine::AssetRef<Game::EnemyPathData> EnemyPathData;
    Engine::AssetRef<Game::BoardRules> BoardRules;
    Engine::AssetRef<BackgroundVisualIdWrapper> DefaultBackgroundVisualId;
    Engine::AssetRef<BackgroundVisualIdWrapper> WarpBackgroundVisualId;
    // Applied to the battle's flags on every counted match.
    std::vector<GameEngine::FlagOperationHolder>& MatchingAction = HeldRecord().MatchingAction;

private:
    void Fill(Config& config) override;
};
}
