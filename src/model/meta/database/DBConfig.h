#pragma once

#include "model/meta/database/IDatabaseObject.h"

#include <memory>
#include <optional>
#include <vector>

namespace GameEngine
{
class ConditionPrototype;
class CurrencyPrototype;
class StaminaCurrencyPrototype;
class User;
struct CoreRuntimeConfig;
struct RandomRewardPlaceConfig;
struct ShopItemCost;

// The stamina that starting a level costs: the base, and a surcharge for each thing that the level can still yield.
struct LevelStartStamincaCost
{
    DESCRIBED(LevelStartStamincaCost);

    int Base = 0;
    int Incompleted = 0;
    int CollectableSPKey = 0;
    int CollectableSPLB = 0;
};

// The damage multiplier of paths of at least this length.
struct MatchDamageMult
{
    DESCRIBED(MatchDamageMult);

    int Length = 0;
    float Mult = 0;
};

// The price of one more loot-box slot.
struct LBSlotBuyCost
{
    DESCRIBED(LBSlotBuyCost);

    int Crystals = 0;
};

// The tuning that belongs to no single prototype. Database::DBConfig() is the one in force.
class DBConfig : public IDatabaseObject
{
public:
    DESCRIBED(DBConfig);

    std::shared_ptr<CurrencyPrototype> CoinsCurrency;
    std::shared_ptr<CurrencyPrototype> CrystalsCurrency;
    std::shared_ptr<StaminaCurrencyPrototype> StaminaCurrency;
    std::shared_ptr<ShopItemCost> DoubleRewardCost;
    std::shared_ptr<GameEngine::RandomRewardPlaceConfig> RandomRewardPlaceConfig;
    std::optional<std::string> FirstEpisodeGuid;
    GameEngine::LevelStartStamincaCost LevelStartStamincaCost;

    // The slots that every player has, and the prices of further ones in buying order. Every slot is listed on the
    // screen and in the profile, so a database with more than MostLootBoxSlots in all is refused.
    static constexpr int MostLootBoxSlots = 64;
    int BaseLootBoxSlots = 0;
    std::vector<LBSlotBuyCost> LootBoxSlotBuyCosts;

    // A support place's opening time is multiplied by the base plus one increment per completed cycle, up to a limit.
    float SPBaseOpenTimeMult = 0;
    float SPTimeMultIncrement = 0;
    int SPMaxCycleForTimeIncrement = 0;

    // While this is met the multiplier is switched OFF, whatever the name suggests.
    std::shared_ptr<ConditionPrototype> MatchingDamageMultUnlockCondition;
    // In ascending order of length.
    std::vector<MatchDamageMult> MatchingDamageMult;

    // Until this is met, nothing can be bought with an ad and no reward can be doubled.
    std::shared_ptr<ConditionPrototype> AdsUnlockCondition;

    float GetMatchingDamageMult(int matchPathLength) const;
    // Sets the switches of the battle that is about to start.
    void ProcessLevelStart(CoreRuntimeConfig& coreRuntimeConfig, const User& user) const;
    bool AreAdsUnlocked(const User& user) const;

    // The GUIDs of the three main currencies. One that is not configured throws.
    const std::string& CoinsGuid() const;
    const std::string& CrystalsGuid() const;
    const std::string& StaminaGuid() const;
};
}
