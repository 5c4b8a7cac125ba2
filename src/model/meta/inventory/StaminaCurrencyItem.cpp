/*
 * Keeps stamina as a stored balance and a start time, and leaves the arithmetic to StaminaInfo. A
 * change takes a snapshot, alters it and writes it back with Apply.
 */
#include "model/meta/inventory/StaminaCurrencyItem.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(StaminaCurrencyItem)
{
    BASE(CurrencyItem);
    FIELD(_startRegenTime);
}

StaminaCurrencyItem::StaminaCurrencyItem(std::shared_ptr<StaminaCurrencyPrototype> prototype,
                                         Utility::DateTime startRegenTime)
    : CurrencyItem(std::move(prototype)), _startRegenTime(startRegenTime)
{
}

StaminaInfo StaminaCurrencyItem::GetInfo() const
{
    return {RequirePrototype<StaminaCurrencyPrototype>(), _quantity, _startRegenTime};
}

void StaminaCurrencyItem::Apply(const StaminaInfo& info)
{
    // Balance and start must be stored together: a new balance with the old start would count the
    // same points again.
    Store(info.Value());
    _startRegenTime = info.StartRegenTime();
}

void StaminaCurrencyItem::StartRegenIfUnset(Utility::DateTime now)
{
    // A start that is already set is kept, so a repeated call loses no progress.
    if (_startRegenTime == Utility::DateTime::MinValue())
        _startRegenTime = now;
}

void StaminaCurrencyItem::Inc(int amount, bool allowOverflow)
{
    if (NoOp(amount))
        return;
    // The snapshot already includes the points due, so the amount is added to the current balance.
    StaminaInfo info = GetInfo();
    info.Inc(amount, allowOverflow);
    Apply(info);
}

void StaminaCurrencyItem::Dec(int amount, bool allowUnderflow)
{
    if (NoOp(amount))
        return;
    StaminaInfo info = GetInfo();
    info.Dec(amount, allowUnderflow);
    Apply(info);
}
}
