#pragma once

#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "model/meta/inventory/StaminaInfo.h"

namespace GameEngine
{
// A player's stamina: a stored balance and the moment from which it regenerates. StaminaInfo has the rules.
class StaminaCurrencyItem : public CurrencyItem
{
public:
    DESCRIBED(StaminaCurrencyItem);

    StaminaCurrencyItem() = default;
    explicit StaminaCurrencyItem(std::shared_ptr<StaminaCurrencyPrototype> prototype,
                                 Utility::DateTime startRegenTime = {});

    std::shared_ptr<StaminaCurrencyPrototype> Prototype() const { return GetPrototype<StaminaCurrencyPrototype>(); }
    bool HasUsablePrototype() const override { return Prototype() != nullptr; }

    StaminaInfo GetInfo() const;
    void Apply(const StaminaInfo& info);

    int Quantity() const override { return GetInfo().Value(); }
    int MaxValue() const override { return GetInfo().MaxValue; }
    Utility::TimeSpan Timer() const override { return GetInfo().NextPointIn(); }
    void Update() override { Apply(GetInfo()); }
    void Inc(int amount, bool allowOverflow) override;
    void Dec(int amount, bool allowUnderflow) override;

    // A profile written by hand, such as the one that every player starts from, leaves the start out. Regeneration
    // then counts from the moment given, not from the year 1, which would make any balance full at once.
    void StartRegenIfUnset(Utility::DateTime now);

private:
    Utility::DateTime _startRegenTime;
};
}
