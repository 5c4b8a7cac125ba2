/*
 * Fills the records of the shop groups whose offers change: the daily deals and the ads group.
 * Filling goes in layers, with the common group data first, then the refresh time and slots in
 * TimedShopGroupWrapper::Fill, and the kind's own part in FillOwn. DailyDealWrapper is a separate
 * asset for a single day, and checks its own items.
 */
#include "data-assets/shop/TimedShopGroupWrappers.h"

#include "data-assets/visuals/ShopItemVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(TimedShopGroupWrapper)
{
    BASE(ShopGroupWrapper);
    FIELDS(RefreshTime, SlotConfigs);
}

void TimedShopGroupWrapper::Fill(Config& config)
{
    // This override replaces the base one, so without this call the group would lose its prototype
    // data and VisualId.
    ShopGroupWrapper::Fill(config);
    // Config is the type of any shop group, so the timed fields need a cast. On a reference it
    // throws std::bad_cast on a mismatch, so a kind derived from this class must use a record
    // derived from TimedShopGroupPrototype.
    auto& timed = dynamic_cast<GameEngine::TimedShopGroupPrototype&>(config);
    timed.RefreshTime = RefreshTime;
    Utility::Unwrap(SlotConfigs, timed.SlotConfigs);
}

DESCRIBE(DailyDealWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(Items);
}

void DailyDealWrapper::Fill(Config& config)
{
    Utility::Unwrap(Items, config.Items);
}

bool DailyDealWrapper::Validate(std::string& sb)
{
    bool found = false;
    // Goes on after a fault, so that the day's bad slots are reported together.
    for (const auto& item : Items)
        found |= item.Validate(sb);
    return found;
}

DESCRIBE(DailyDealsConfigWrapper)
{
    BASE(TimedShopGroupWrapper);
    FIELD(DailyDeals);
}

void DailyDealsConfigWrapper::FillOwn(GameEngine::DailyDealsShopGroupPrototype& config)
{
    Utility::Unwrap(DailyDeals, config.DailyDeals);
}

DESCRIBE(AdsShopGroupConfigWrapper)
{
    BASE(TimedShopGroupWrapper);
    FIELDS(TemplateRewardAmount, TemplateVisualId, TemplateCost, SelectedCostIndex);
}

void AdsShopGroupConfigWrapper::FillOwn(GameEngine::AdsShopGroupPrototype& config)
{
    config.TemplateRewardAmount = TemplateRewardAmount;
    config.TemplateVisualId = GetIdSafe(TemplateVisualId);
    // The record shares the cost record that TemplateCost keeps, rather than holding a copy.
    config.TemplateCost = TemplateCost.GetConfig();
    config.SelectedCostIndex = SelectedCostIndex;
}
}
