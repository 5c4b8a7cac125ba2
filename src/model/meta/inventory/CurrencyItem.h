#pragma once

#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/InventoryItem.h"
#include "utility/time/TimeSpan.h"

#include <limits>

namespace GameEngine
{
// A player's balance of one currency. The balance and the totals stop at the limits of an int instead of wrapping.
class CurrencyItem : public InventoryItem
{
public:
    DESCRIBED(CurrencyItem);

    CurrencyItem() = default;
    explicit CurrencyItem(std::shared_ptr<CurrencyPrototype> prototype) : InventoryItem(std::move(prototype)) {}

    int TotalAcquired = 0;
    int TotalConsumed = 0;

    std::shared_ptr<CurrencyPrototype> Prototype() const { return GetPrototype<CurrencyPrototype>(); }
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }

    // The balance now, which for a currency with a timer may be more than is stored.
    virtual int Quantity() const { return _quantity; }
    virtual int MaxValue() const { return std::numeric_limits<int>::max(); }
    // The time until the balance next rises by itself.
    virtual Utility::TimeSpan Timer() const { return {}; }
    // Stores what time has added.
    virtual void Update() {}
    // A plain balance has neither cap nor floor, and ignores the flags.
    virtual void Inc(int amount, bool allowOverflow);
    virtual void Dec(int amount, bool allowUnderflow);

protected:
    // True for 0. A negative amount throws.
    static bool NoOp(int amount);
    // Stores a balance, and counts its difference from Quantity() in the totals: what time adds is in neither.
    void Store(int quantity);

    int _quantity = 0;
};
}
