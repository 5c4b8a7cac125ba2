#pragma once

#include "model/meta/inventory/AdCurrencyInfo.h"
#include "model/meta/inventory/AdCurrencyPrototype.h"
#include "model/meta/inventory/CurrencyItem.h"

namespace GameEngine
{
// What is left of a player's allowance, and when its cycle began. AdCurrencyInfo has the rules.
class AdCurrencyItem : public CurrencyItem
{
public:
    DESCRIBED(AdCurrencyItem);

    AdCurrencyItem() = default;
    explicit AdCurrencyItem(std::shared_ptr<AdCurrencyPrototype> prototype, Utility::DateTime cycleStartTime = {});

    std::shared_ptr<AdCurrencyPrototype> Prototype() const { return GetPrototype<AdCurrencyPrototype>(); }
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }

    AdCurrencyInfo GetInfo() const;
    void Apply(const AdCurrencyInfo& info);

    int Quantity() const override { return GetInfo().Value(); }
    int MaxValue() const override { return GetInfo().MaxValue; }
    Utility::TimeSpan Timer() const override { return GetInfo().NextCycleIn(); }
    void Update() override { Apply(GetInfo()); }
    void Inc(int amount, bool allowOverflow) override;
    void Dec(int amount, bool allowUnderflow) override;

    // As for stamina: an allowance below its top in a profile written by hand starts its cycle at the moment given.
    void StartCycleIfUnset(Utility::DateTime now);

private:
    Utility::DateTime _cycleStartTime;
};
}
