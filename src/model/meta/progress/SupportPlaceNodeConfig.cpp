/*
 * Lists the JSON fields of a support place, of its level entries and of its rewards, with the base
 * node's fields described ahead of the place's own.
 */
#include "model/meta/progress/SupportPlaceNodeConfig.h"

#include "model/meta/rewards/RewardConfig.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LevelNodeProbability)
{
    FIELDS(LevelNode, Weight, LBWeight);
}

DESCRIBE(SupportPlaceNodeConfig::RewardInfo)
{
    FIELDS(RewardConfig, FastOpenCrystalsCost);
}

DESCRIBE(SupportPlaceNodeConfig)
{
    BASE(BaseNodeConfig);
    FIELDS(MetricId, LevelNodes, HintNode, KeysCount, OpenTime, RewardInfos);
    FIELDS(CostIncrementMult, CostCycleMax, CostFixMult, CostFixPow, LBCount);
}
}
