#pragma once

#include "model/meta/inventory/BalanceSnapshot.h"

namespace GameEngine
{
class StaminaCurrencyPrototype;

// A stamina balance at one moment, and the rules that change it: a point per interval, up to the maximum.
class StaminaInfo : public BalanceSnapshot
{
public:
    StaminaInfo(const StaminaCurrencyPrototype& prototype, int value, Utility::DateTime startRegenTime);

    float RegenInterval;

    // The moment from which the next point is counted.
    Utility::DateTime StartRegenTime() const { return _start; }

    // Adds the points that are due by CreationTime, and keeps the part of an interval that has already passed.
    void Update();
    void Inc(int amount, bool allowOverflow);
    void Dec(int amount, bool allowUnderflow);

    // Zero at or above the maximum. A snapshot that is more than ten seconds old throws.
    Utility::TimeSpan NextPointIn() const;
    Utility::TimeSpan FullRefillIn() const;

private:
    int MissingPoints() const;
    Utility::TimeSpan Intervals(int count) const;
};
}
