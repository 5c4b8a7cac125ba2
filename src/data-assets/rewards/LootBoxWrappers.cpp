/*
 * Describes the two loot box assets to the content reader and copies them into the model's
 * records. A new field needs both an entry in FIELDS and a line in Fill, or it will not travel
 * from content to record.
 */
#include "data-assets/rewards/LootBoxWrappers.h"

#include "data-assets/rewards/RewardConfigWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(LootBoxPrototypeWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELDS(VisualId, TimeToOpen, OpenCostCrystals);
}

void LootBoxPrototypeWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    config.VisualId = GetIdSafe(VisualId);
    config.TimeToOpen = TimeToOpen;
    config.OpenCostCrystals = OpenCostCrystals;
}

DESCRIBE(LootBoxRewardWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELDS(Content, DisplayRewardCoins, DisplayRewardFragments);
}

void LootBoxRewardWrapper::Fill(Config& config)
{
    SetPrototypeData(config);
    // The record gets the reward's config, not the asset.
    config.RewardConfig = Utility::UnwrapSafe(Content);
    config.DisplayRewardCoins = DisplayRewardCoins;
    config.DisplayRewardFragments = DisplayRewardFragments;
}
}
