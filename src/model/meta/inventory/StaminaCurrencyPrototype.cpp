/*
 * Describes the stamina currency and creates its items, whose regeneration starts at the moment of
 * creation.
 */
#include "model/meta/inventory/StaminaCurrencyPrototype.h"

#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "utility/json/Fields.h"
#include "utility/time/DateTimeService.h"

namespace GameEngine
{
DESCRIBE(StaminaCurrencyPrototype)
{
    BASE(CurrencyPrototype);
    FIELDS(MaxValue, RegenInterval);
}

std::shared_ptr<StaminaCurrencyItem> StaminaCurrencyPrototype::CreateItem()
{
    // The virtual method returns the base type. An override that made another kind of item would
    // give null here.
    return std::dynamic_pointer_cast<StaminaCurrencyItem>(CreateItemInternal());
}

std::shared_ptr<CurrencyItem> StaminaCurrencyPrototype::CreateItemInternal()
{
    const auto self = std::static_pointer_cast<StaminaCurrencyPrototype>(shared_from_this());
    return std::make_shared<StaminaCurrencyItem>(self, DateTimeService::GetDateTime());
}
}
