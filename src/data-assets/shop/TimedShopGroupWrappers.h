#pragma once

#include "data-assets/shop/ShopGroupWrapper.h"
#include "data-assets/shop/ShopItemWrapper.h"
#include "model/meta/shop/AdsShopGroupPrototype.h"
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"

// The shelves whose offers change with time.
namespace Game
{
class GeneratedShopItemVisualIdWrapper;

class TimedShopGroupWrapper : public ShopGroupWrapper
{
public:
    DESCRIBED(TimedShopGroupWrapper);

    // How long an offer lasts, in seconds.
    float RefreshTime = 0;
    std::vector<Engine::AssetRef<ShopGroupSlotConfigWrapper>> SlotConfigs;

protected:
    void Fill(Config& config) override;
};

// One day's offer, by slot.
class DailyDealWrapper : public PlainAsset<GameEngine::DailyDealsShopGroupPrototype::DailyDeal>,
                         public Utility::IValidate
{
public:
    DESCRIBED(DailyDealWrapper);

    std::vector<ShopGroupWrapper::SlotItemWrapper> Items;

    bool Validate(std::string& sb) override;

private:
    void Fill(Config& config) override;
};

class DailyDealsConfigWrapper : public KindOf<GameEngine::DailyDealsShopGroupPrototype, TimedShopGroupWrapper>
{
public:
    DESCRIBED(DailyDealsConfigWrapper);

    // They are offered in order, and after the last there are no more.
    std::vector<Engine::AssetRef<DailyDealWrapper>> DailyDeals;

private:
    void FillOwn(GameEngine::DailyDealsShopGroupPrototype& config) override;
};

// The model makes this group's items from the template, one for each fragments currency.
class AdsShopGroupConfigWrapper : public KindOf<GameEngine::AdsShopGroupPrototype, TimedShopGroupWrapper>
{
public:
    DESCRIBED(AdsShopGroupConfigWrapper);

    int TemplateRewardAmount = 0;
    Engine::AssetRef<GeneratedShopItemVisualIdWrapper> TemplateVisualId;
    ShopItemWrapper::ShopItemCostWrapper TemplateCost;
    int SelectedCostIndex = 0;

private:
    void FillOwn(GameEngine::AdsShopGroupPrototype& config) override;
};
}
