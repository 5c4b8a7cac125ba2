/*
 * Keeps an ad allowance as a stored count and a cycle start. Inc and Dec take a snapshot from
 * GetInfo, change it and write it back through Apply, so a refill that is due is stored along with
 * the change.
 */
#include "model/meta/inventory/AdCurrencyItem.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(AdCurrencyItem)
{
    BASE(CurrencyItem);
    FIELD(_cycleStartTime);
}

AdCurrencyItem::AdCurrencyItem(std::shared_ptr<AdCurrencyPrototype> prototype, Utility::DateTime cycleStartTime)
    : CurrencyItem(std::move(prototype)), _cycleStartTime(cycleStartTime)
{
}

AdCurrencyInfo AdCurrencyItem::GetInfo() const
{
    return {RequirePrototype<AdCurrencyPrototype>(), _quantity, _cycleStartTime};
}

void AdCurrencyItem::Apply(const AdCurrencyInfo& info)
{
    // Must come before the new start is set, because Store compares with Quantity(), which needs
    // the old one. With 0 stored, a finished cycle of 3 and 1 spent, it compares 2 with 3 and
    // counts 1 as consumed.
    Store(info.Value());
    _cycleStartTime = info.CycleStartTime();
}

void AdCurrencyItem::StartCycleIfUnset(Utility::DateTime now)
{
    if (_cycleStartTime == Utility::DateTime::MinValue())
        _cycleStartTime = now;
}

void AdCurrencyItem::Inc(int amount, bool allowOverflow)
{
    if (NoOp(amount))
        return;
    AdCurrencyInfo info = GetInfo();
    info.Inc(amount, false);
    Apply(info);
}

void AdCurrencyItem::Dec(int amount, bool allowUnderflow)
{
    if (NoOp(amount))
        return;
    AdCurrencyInfo info = GetInfo();
    info.Dec(amount, allowUnderflow);
    Apply(info);
}
}
