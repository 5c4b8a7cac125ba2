#pragma once

#include "model/meta/progress/NodeConfigs.h"

namespace GameEngine
{
// One of the levels that belong to a support place.
struct LevelNodeProbability
{
    DESCRIBED(LevelNodeProbability);

    std::string LevelNode;
    // How likely a key is hidden there.
    float Weight = 0;
    // How likely a loot box of the place holds this level's first-clear reward.
    float LBWeight = 0;
};

// A timed chest on the map, tied to a group of levels. A turn is one pass from opening it to taking its reward; a cycle
// is one pass through all of its rewards. Each cycle takes longer and costs more to hurry.
class SupportPlaceNodeConfig final : public BaseNodeConfig
{
public:
    DESCRIBED(SupportPlaceNodeConfig);

    struct RewardInfo
    {
        DESCRIBED(RewardInfo);

        std::shared_ptr<GameEngine::RewardConfig> RewardConfig;
        // The price of skipping the whole wait, in the first cycle.
        int FastOpenCrystalsCost = 0;
    };

    std::optional<std::string> MetricId;
    std::vector<LevelNodeProbability> LevelNodes;
    // The node that the hint of a locked place names.
    std::optional<std::string> HintNode;
    // Keys hidden per turn.
    int KeysCount = 0;
    // In seconds.
    float OpenTime = 0;
    // One for each turn of a cycle.
    std::vector<RewardInfo> RewardInfos;
    // Each cycle up to CostCycleMax adds this share of the first cycle's price...
    float CostIncrementMult = 0;
    int CostCycleMax = 0;
    // ...scaled by a factor that climbs from 1 at the first reward to CostFixMult at the last, along this power.
    float CostFixMult = 0;
    float CostFixPow = 0;
    // Loot boxes scattered per turn.
    int LBCount = 0;
};
}
