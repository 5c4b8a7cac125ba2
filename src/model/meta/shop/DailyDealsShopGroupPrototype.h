#pragma once

#include "model/meta/shop/ShopGroupState.h"

namespace GameEngine
{
// A fixed sequence of deals, offered one at a time. After the last, the group has nothing more.
class DailyDealsShopGroupPrototype : public TimedShopGroupPrototype
{
public:
    DESCRIBED(DailyDealsShopGroupPrototype);

    struct DailyDeal
    {
        DESCRIBED(DailyDeal);

        // By slot. Slots beyond the list stay empty.
        std::vector<SlotItem> Items;
    };

    std::vector<std::shared_ptr<DailyDeal>> DailyDeals;

protected:
    std::shared_ptr<TimedShopGroupState> CreateState() override;
};

class DailyDealsShopGroupState : public TimedShopGroupState
{
public:
    DESCRIBED(DailyDealsShopGroupState);
    using TimedShopGroupState::TimedShopGroupState;

    int CurrentDealIndex = 0;

    std::shared_ptr<DailyDealsShopGroupPrototype> Prototype() const;
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }
};
}
