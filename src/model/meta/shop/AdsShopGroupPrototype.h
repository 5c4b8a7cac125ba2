#pragma once

#include "model/meta/shop/ShopGroupState.h"
#include "utility/collections/OrderedMap.h"

namespace GameEngine
{
// Sells fragments, usually for watching an ad. Its items are not designed one by one: it generates one from its
// template for every fragments currency in the database.
class AdsShopGroupPrototype : public TimedShopGroupPrototype
{
public:
    DESCRIBED(AdsShopGroupPrototype);

    using Items = Utility::OrderedMap<std::string, std::shared_ptr<ShopItemPrototype>>;

    int TemplateRewardAmount = 0;
    std::shared_ptr<ShopItemCost> TemplateCost;
    int SelectedCostIndex = 0;
    GameEngine::VisualId TemplateVisualId;

    // The generated items by GUID, built on first use. They are not in the database.
    const Items& ShopItems();
    void Rebuild();

protected:
    std::shared_ptr<TimedShopGroupState> CreateState() override;

private:
    std::optional<Items> _shopItems;
};

class AdsShopGroupState : public TimedShopGroupState
{
public:
    DESCRIBED(AdsShopGroupState);
    using TimedShopGroupState::TimedShopGroupState;

    // The GUID of the generated item in each slot.
    std::vector<std::string> SelectedItems;

    std::shared_ptr<AdsShopGroupPrototype> Prototype() const { return GetPrototype<AdsShopGroupPrototype>(); }
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }
};
}
