#include "data-assets/database/DBConfigWrapper.h"

#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(DBConfigWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELDS(CoinsCurrency, CrystalsCurrency, StaminaCurrency, DoubleRewardCost, RandomRewardPlaceConfig, FirstEpisode,
           LevelStartStamincaCost, BaseLootBoxSlots, LootBoxSlotBuyCosts, SPBaseOpenTimeMult, SPTimeMultIncrement,
           SPMaxCycleForTimeIncrement, MatchingDamageMultUnlockCondition, MatchingDamageMult, AdsUnlockCondition);
}

void DBConfigWrapper::Fill(Config& config)
{
    SetObjectData(config);
    config.CoinsCurrency = Utility::UnwrapSafe(CoinsCurrency);
    config.CrystalsCurrency = Utility::UnwrapSafe(CrystalsCurrency);
    config.StaminaCurrency = StaminaCurrency ? StaminaCurrency->GetTConfig() : nullptr;
    config.DoubleRewardCost = DoubleRewardCost.GetConfig();
    config.RandomRewardPlaceConfig = Utility::UnwrapSafe(RandomRewardPlaceConfig);
    config.FirstEpisodeGuid = GetGuidSafe(FirstEpisode);
    config.LevelStartStamincaCost = LevelStartStamincaCost;
    config.BaseLootBoxSlots = BaseLootBoxSlots;
    config.LootBoxSlotBuyCosts = LootBoxSlotBuyCosts;
    config.SPBaseOpenTimeMult = SPBaseOpenTimeMult;
    config.SPTimeMultIncrement = SPTimeMultIncrement;
    config.SPMaxCycleForTimeIncrement = SPMaxCycleForTimeIncrement;
    config.MatchingDamageMult = MatchingDamageMult;
    config.MatchingDamageMultUnlockCondition = Utility::UnwrapSafe(MatchingDamageMultUnlockCondition);
    config.AdsUnlockCondition = Utility::UnwrapSafe(AdsUnlockCondition);
}
}
