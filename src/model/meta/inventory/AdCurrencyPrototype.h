#pragma once

#include "model/meta/inventory/CurrencyPrototype.h"

namespace GameEngine
{
class AdCurrencyItem;

// An allowance of ads or free claims: so many per cycle, all of which come back at once when the cycle ends.
class AdCurrencyPrototype : public CurrencyPrototype
{
public:
    DESCRIBED(AdCurrencyPrototype);

    int CountPerCycle = 0;
    // In seconds.
    float CycleLength = 0;

    bool HaveTimer() const override { return true; }
    std::shared_ptr<AdCurrencyItem> CreateItem();

protected:
    std::shared_ptr<CurrencyItem> CreateItemInternal() override;
};
}
