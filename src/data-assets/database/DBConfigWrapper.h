/*
 * Holds the game-wide settings as one database asset. Single values and asset references are the
 * wrapper's own fields, and Fill is the step meant to carry them into the record. The two lists
 * are instead references into the held record, so a change to them is in the record at once.
 */
#pragma once

#include "data-assets/shop/ShopItemWrapper.h"
#include "model/meta/database/DBConfig.h"

namespace MapTree
{
class MapTreeGraph;
}

namespace Game
{
class ConditionPrototypeWrapper;
class CurrencyPrototypeWrapper;
class RandomRewardPlaceConfigWrapper;
class StaminaCurrencyPrototypeWrapper;

// The tuning that belongs to no single prototype. GameEngine::DBConfig says what each field means.
class DBConfigWrapper : public PlainDatabaseAsset<GameEngine::DBConfig>
{
public:
    DESCRIBED(DBConfigWrapper);

    Engine::AssetRef<CurrencyPrototypeWrapper> CoinsCurrency;
    Engine::AssetRef<CurrencyPrototypeWrapper> CrystalsCurrency;
    Engine::AssetRef<StaminaCurrencyPrototypeWrapper> StaminaCurrency;
    ShopItemWrapper::ShopItemCostWrapper DoubleRewardCost;
    Engine::AssetRef<RandomRewardPlaceConfigWrapper> RandomRewardPlaceConfig;
    Engine::AssetRef<MapTree::MapTreeGraph> FirstEpisode;
    GameEngine::LevelStartStamincaCost LevelStartStamincaCost;
    int BaseLootBoxSlots = 0;
    // Bound to the record that this asset holds when the asset is constructed, so it must not
    // outlive that record, and replacing the list's contents replaces the record's.
    std::vector<GameEngine::LBSlotBuyCost>& LootBoxSlotBuyCosts = HeldRecord().LootBoxSlotBuyCosts;
    float SPBaseOpenTimeMult = 0;
    float SPTimeMultIncrement = 0;
    int SPMaxCycleForTimeIncrement = 0;
    Engine::AssetRef<ConditionPrototypeWrapper> MatchingDamageMultUnlockCondition;
    std::vector<GameEngine::MatchDamageMult>& MatchingDamageMult = HeldRecord().MatchingDamageMult;
    Engine::AssetRef<ConditionPrototypeWrapper> AdsUnlockCondition;

private:
    void Fill(Config& config) override;
};
}
