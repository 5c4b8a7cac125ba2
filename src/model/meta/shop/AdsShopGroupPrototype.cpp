/*
 * Generates a shop item for each fragments currency in the database, from one shared template, and
 * creates the matching player state. ShopItems builds the map on first use, and Rebuild replaces
 * it.
 */
#include "model/meta/shop/AdsShopGroupPrototype.h"

#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/rewards/RewardConfig.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(AdsShopGroupPrototype)
{
    BASE(TimedShopGroupPrototype);
    FIELDS(TemplateRewardAmount, TemplateCost, SelectedCostIndex, TemplateVisualId);
}

const AdsShopGroupPrototype::Items& AdsShopGroupPrototype::ShopItems()
{
    if (!_shopItems)
        Rebuild();
    return *_shopItems;
}

void AdsShopGroupPrototype::Rebuild()
{
    // Replaces the whole map, so iterators into the earlier one become invalid.
    _shopItems.emplace();
    for (const auto& currency : Database::Get<CurrencyPrototype>())
    {
        if (!currency->IsFragments)
            continue;

        const auto item = std::make_shared<ShopItemPrototype>();
        // The GUID depends only on the currency, so selections saved in a player's state still
        // resolve after a rebuild. Changing the prefix would make them look broken.
        item->Guid = "Generated_" + currency->Guid;
        item->AssetName = "Generated";
        item->SetEntityNameKey("Generated");
        item->VisualId = TemplateVisualId;
        item->RewardConfig = std::make_shared<RewardConfig>(
            RewardConfig{.Type = RewardType::Currency, .Guid = currency->Guid, .Amount = TemplateRewardAmount});
        // All generated items point to the same cost object, so a change to it affects them all.
        item->Cost = TemplateCost;
        _shopItems->Add(item->Guid, item);
    }
}

std::shared_ptr<TimedShopGroupState> AdsShopGroupPrototype::CreateState()
{
    return std::make_shared<AdsShopGroupState>(shared_from_this());
}

DESCRIBE(AdsShopGroupState)
{
    BASE(ShopGroupState);
    FIELDS(IsUnlocked, StartTime, SelectedItems, BoughtItems);
}
}
