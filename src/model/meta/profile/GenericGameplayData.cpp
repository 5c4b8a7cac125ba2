/*
 * Lists the JSON fields of a gameplay answer and of its extra part, whose completed-level form
 * extends the AdditionalData base.
 */
#include "model/meta/profile/GenericGameplayData.h"

#include "model/meta/profile/User.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(AdditionalData)
{
    BASE(ISubtypes);
}

DESCRIBE(CompleteLevelData)
{
    BASE(AdditionalData);
    FIELDS(CollectedMainReward, CollectedSPKey, CollectedSPLB, LevelRewardType);
}

DESCRIBE(GenericGameplayData)
{
    FIELDS(User, RewardReport, AdditionalData);
}
}
