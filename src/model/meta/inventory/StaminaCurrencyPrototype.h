#pragma once

#include "model/meta/inventory/CurrencyPrototype.h"

namespace GameEngine
{
class StaminaCurrencyItem;

// The currency that starting a level costs. It comes back a point at a time.
class StaminaCurrencyPrototype : public CurrencyPrototype
{
public:
    DESCRIBED(StaminaCurrencyPrototype);

    // The balance up to which it regenerates.
    int MaxValue = 0;
    // Seconds per point.
    float RegenInterval = 0;

    bool HaveTimer() const override { return true; }
    std::shared_ptr<StaminaCurrencyItem> CreateItem();

protected:
    std::shared_ptr<CurrencyItem> CreateItemInternal() override;
};
}
