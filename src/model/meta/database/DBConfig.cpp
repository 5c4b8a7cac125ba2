/*
 * Describes the global tuning for JSON and answers the questions that other code asks of it: the
 * damage multiplier of a path, the switches of a starting battle, whether ads are available and
 * which GUIDs the main currencies have. Conditions are evaluated for the given user at each call,
 * and nothing is stored here.
 */
#include "model/meta/database/DBConfig.h"

#include "model/battle/core/CoreRuntimeConfig.h"
#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/shop/ShopItemCost.h"
#include "utility/Errors.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LevelStartStamincaCost)
{
    FIELDS(Base, Incompleted, CollectableSPKey, CollectableSPLB);
}

DESCRIBE(MatchDamageMult)
{
    FIELDS(Length, Mult);
}

DESCRIBE(LBSlotBuyCost)
{
    FIELD(Crystals);
}

DESCRIBE(DBConfig)
{
    BASE(IDatabaseObject);
    FIELDS(CoinsCurrency, CrystalsCurrency, StaminaCurrency, DoubleRewardCost, RandomRewardPlaceConfig);
    FIELDS(FirstEpisodeGuid, LevelStartStamincaCost, BaseLootBoxSlots, LootBoxSlotBuyCosts);
    FIELDS(SPBaseOpenTimeMult, SPTimeMultIncrement, SPMaxCycleForTimeIncrement);
    FIELDS(MatchingDamageMultUnlockCondition, MatchingDamageMult, AdsUnlockCondition);
}

// Keeps the multiplier of the last entry whose length the path reaches. With entries 3 for 1.5 and
// 5 for 2, a path of 4 gets 1.5, one of 7 gets 2, and one of 2 keeps the neutral 1.
float DBConfig::GetMatchingDamageMult(int matchPathLength) const
{
    float result = 1;
    for (const MatchDamageMult& entry : MatchingDamageMult)
    {
        // Stopping here is right only because the entries ascend; a longer one placed too early
        // would hide those after it.
        if (entry.Length > matchPathLength)
            break;
        result = entry.Mult;
    }
    return result;
}

void DBConfig::ProcessLevelStart(CoreRuntimeConfig& coreRuntimeConfig, const User& user) const
{
    // Without a condition the switch keeps the value that the caller gave it.
    if (MatchingDamageMultUnlockCondition)
        coreRuntimeConfig.DisableMatchingMult = MatchingDamageMultUnlockCondition->IsMet(user);
}

bool DBConfig::AreAdsUnlocked(const User& user) const
{
    return IsUnsetOrMet(AdsUnlockCondition, user);
}

const std::string& DBConfig::CoinsGuid() const
{
    // The reference points into the currency prototype, so it must not outlive that object.
    return Utility::Require(CoinsCurrency, "DBConfig.CoinsCurrency").Guid;
}

const std::string& DBConfig::CrystalsGuid() const
{
    return Utility::Require(CrystalsCurrency, "DBConfig.CrystalsCurrency").Guid;
}

const std::string& DBConfig::StaminaGuid() const
{
    return Utility::Require(StaminaCurrency, "DBConfig.StaminaCurrency").Guid;
}
}
