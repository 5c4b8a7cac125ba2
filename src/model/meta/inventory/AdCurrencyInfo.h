#pragma once

#include "model/meta/inventory/BalanceSnapshot.h"

namespace GameEngine
{
class AdCurrencyPrototype;

// An allowance at one moment, and the rules that change it. A cycle begins with the first spend from a full allowance.
class AdCurrencyInfo : public BalanceSnapshot
{
public:
    AdCurrencyInfo(const AdCurrencyPrototype& prototype, int value, Utility::DateTime cycleStartTime);

    float CycleLength;

    Utility::DateTime CycleStartTime() const { return _start; }

    // Refills the allowance if the cycle has ended by CreationTime.
    void Update();
    // An allowance never rises above its maximum, whatever the flag says.
    void Inc(int amount, bool allowOverflow);
    void Dec(int amount, bool allowUnderflow);

    // Zero for a full allowance. A snapshot that is more than ten seconds old throws.
    Utility::TimeSpan NextCycleIn() const;
};
}
