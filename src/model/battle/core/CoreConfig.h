#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/scripting/FlagOperation.h"

#include <memory>
#include <vector>

namespace GameEngine
{
struct BoardCommodConfig;
struct EnemyPathConfig;
struct LineConfig;

// What all battles have in common.
struct CoreConfig
{
    // The length of one step, in seconds.
    float TickStep = 0;
    // The number of lanes; at least 1.
    int Lines = 0;
    std::shared_ptr<GameEngine::LineConfig> LineConfig;
    std::shared_ptr<GameEngine::EnemyPathConfig> EnemyPathConfig;
    std::shared_ptr<GameEngine::BoardCommodConfig> BoardCommodConfig;
    VisualId DefaultBackgroundVisualId;
    VisualId WarpBackgroundVisualId;
    // Applied to the battle's flags on every counted match.
    std::vector<FlagOperationHolder> MatchingAction;
};
}
