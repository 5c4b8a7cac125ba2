/*
 * Describes the fields of a kind of loot box and of its content, on top of those of Prototype.
 */
#include "model/meta/inventory/LootBoxPrototype.h"

#include "model/meta/rewards/RewardConfig.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LootBoxPrototype)
{
    BASE(Prototype);
    FIELDS(VisualId, TimeToOpen, OpenCostCrystals);
}

DESCRIBE(LootBoxRewardPrototype)
{
    BASE(Prototype);
    FIELDS(RewardConfig, DisplayRewardCoins, DisplayRewardFragments);
}
}
