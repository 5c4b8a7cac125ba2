/*
 * Keeps a plain balance with its running totals, and gives currencies with a timer Store, which
 * sets a balance worked out elsewhere.
 */
#include "model/meta/inventory/CurrencyItem.h"

#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"
#include "utility/Saturating.h"

namespace GameEngine
{
using namespace Utility;

DESCRIBE(CurrencyItem)
{
    BASE(InventoryItem);
    FIELD(_quantity).Named("Quantity");
    FIELDS(TotalAcquired, TotalConsumed);
}

void CurrencyItem::Inc(int amount, bool allowOverflow)
{
    if (NoOp(amount))
        return;
    _quantity = Saturating::Add(_quantity, amount);
    TotalAcquired = Saturating::Add(TotalAcquired, amount);
}

void CurrencyItem::Dec(int amount, bool allowUnderflow)
{
    if (NoOp(amount))
        return;
    _quantity = Saturating::Subtract(_quantity, amount);
    TotalConsumed = Saturating::Add(TotalConsumed, amount);
}

bool CurrencyItem::NoOp(int amount)
{
    if (amount < 0)
        throw GameEngineException("amount must be >= 0");
    return amount == 0;
}

void CurrencyItem::Store(int quantity)
{
    // Read before _quantity changes, since an override may compute it from that field. If 2 is
    // stored, time has made it 5 and 4 is to be stored, 1 is counted as consumed and the 3 that
    // time added are not counted as acquired.
    const int current = Quantity();
    if (quantity > current)
        TotalAcquired = Saturating::Add(TotalAcquired, Saturating::Subtract(quantity, current));
    else
        TotalConsumed = Saturating::Add(TotalConsumed, Saturating::Subtract(current, quantity));
    _quantity = quantity;
}
}
