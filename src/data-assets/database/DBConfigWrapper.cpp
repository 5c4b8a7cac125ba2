/*
 * Copies the game-wide settings from their asset into the runtime config. Fill turns references to
 * other assets into records, except the first episode, which is kept as a guid, and carries the
 * plain numbers straight across.
 */
#include "data-assets/database/DBConfigWrapper.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"

namespace Game
{
DESCRIBE(DBConfigWrapper)
{
    BASE(DatabaseObjectWrapper);
    FIELDS(CoinsCurrency, CrystalsCurrency, StaminaCurrency, DoubleRewardCost, RandomRewardPlaceConfig, FirstEpisode,
           LevelStartStamincaCost, BaseLootBoxSlots);
    // Fill assigns neither this field nor MatchingDamageMult, the other SHARED_FIELD. Those listed
    // with FIELD or FIELDS are assigned there, so a new one needs a line in both places.
    SHARED_FIELD(LootBoxSlotBuyCosts);
    FIELDS(SPBaseOpenTimeMult, SPTimeMultIncrement, SPMaxCycleForTimeIncrement, MatchingDamageMultUnlockCondition);
    SHARED_FIELD(MatchingDamageMult);
    FIELD(AdsUnlockCondition);
}

void DBConfigWrapper::Fill(Config& config)
{
    SetObjectData(config);
    config.CoinsCurrency = Utility::UnwrapSafe(CoinsCurrency);
    config.CrystalsCurrency = Utility::UnwrapSafe(CrystalsCurrency);
    // GetTConfig is called through the reference, so the test comes first and an unset currency
    // gives null.
    config.StaminaCurrency = StaminaCurrency ? StaminaCurrency->GetTConfig() : nullptr;
    config.DoubleRewardCost = DoubleRewardCost.GetConfig();
    config.RandomRewardPlaceConfig = Utility::UnwrapSafe(RandomRewardPlaceConfig);
    config.FirstEpisodeGuid = GetGuidSafe(FirstEpisode);
    config.LevelStartStamincaCost = LevelStartStamincaCost;
    // CheckItems limits this together with LootBoxSlotBuyCosts: 4 here and 3 costs count as 7
    // slots against MostLootBoxSlots.
    config.BaseLootBoxSlots = BaseLootBoxSlots;
    config.SPBaseOpenTimeMult = SPBaseOpenTimeMult;
    config.SPTimeMultIncrement = SPTimeMultIncrement;
    config.SPMaxCycleForTimeIncrement = SPMaxCycleForTimeIncrement;
    config.MatchingDamageMultUnlockCondition = Utility::UnwrapSafe(MatchingDamageMultUnlockCondition);
    config.AdsUnlockCondition = Utility::UnwrapSafe(AdsUnlockCondition);
}
}
