/*
 * Describes the deals and the player's progress through them, and ties a new state to its
 * prototype.
 */
#include "model/meta/shop/DailyDealsShopGroupPrototype.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(DailyDealsShopGroupPrototype::DailyDeal)
{
    FIELD(Items);
}

DESCRIBE(DailyDealsShopGroupPrototype)
{
    BASE(TimedShopGroupPrototype);
    FIELD(DailyDeals);
}

std::shared_ptr<TimedShopGroupState> DailyDealsShopGroupPrototype::CreateState()
{
    // shared_from_this needs a prototype that is already owned by a shared_ptr.
    return std::make_shared<DailyDealsShopGroupState>(shared_from_this());
}

DESCRIBE(DailyDealsShopGroupState)
{
    BASE(ShopGroupState);
    // CurrentDealIndex and StartTime belong together: the time counts for that deal alone.
    FIELDS(IsUnlocked, CurrentDealIndex, StartTime, BoughtItems);
}

std::shared_ptr<DailyDealsShopGroupPrototype> DailyDealsShopGroupState::Prototype() const
{
    return GetPrototype<DailyDealsShopGroupPrototype>();
}
}
