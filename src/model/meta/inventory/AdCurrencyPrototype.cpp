/*
 * Describes the stored settings of an ad allowance and creates the player's item for it.
 */
#include "model/meta/inventory/AdCurrencyPrototype.h"

#include "model/meta/inventory/AdCurrencyItem.h"
#include "utility/json/Fields.h"
#include "utility/time/DateTimeService.h"

namespace GameEngine
{
DESCRIBE(AdCurrencyPrototype)
{
    BASE(CurrencyPrototype);
    FIELDS(CountPerCycle, CycleLength);
}

std::shared_ptr<AdCurrencyItem> AdCurrencyPrototype::CreateItem()
{
    return std::dynamic_pointer_cast<AdCurrencyItem>(CreateItemInternal());
}

std::shared_ptr<CurrencyItem> AdCurrencyPrototype::CreateItemInternal()
{
    const auto self = std::static_pointer_cast<AdCurrencyPrototype>(shared_from_this());
    // The new item holds 0 and its cycle starts now, so time first fills it one CycleLength later.
    return std::make_shared<AdCurrencyItem>(self, DateTimeService::GetDateTime());
}
}
