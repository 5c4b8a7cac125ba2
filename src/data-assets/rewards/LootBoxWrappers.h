#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "model/meta/inventory/LootBoxPrototype.h"

namespace Game
{
class LootBoxVisualIdWrapper;
class RewardConfigWrapper;

// A kind of box: how it looks and how long it takes to open.
class LootBoxPrototypeWrapper : public PlainDatabaseAsset<GameEngine::LootBoxPrototype>
{
public:
    DESCRIBED(LootBoxPrototypeWrapper);

    Engine::AssetRef<LootBoxVisualIdWrapper> VisualId;
    // In seconds.
    float TimeToOpen = 0;
    int OpenCostCrystals = 0;

private:
    void Fill(Config& config) override;
};

// What is inside a box, and what the closed box promises.
class LootBoxRewardWrapper : public PlainDatabaseAsset<GameEngine::LootBoxRewardPrototype>
{
public:
    DESCRIBED(LootBoxRewardWrapper);

    Engine::AssetRef<RewardConfigWrapper> Content;
    int DisplayRewardCoins = 0;
    int DisplayRewardFragments = 0;

private:
    void Fill(Config& config) override;
};
}
