#pragma once

#include "utility/time/DateTime.h"
#include "utility/time/TimeSpan.h"

namespace GameEngine
{
class StaminaCurrencyPrototype;

// A stamina balance at one moment, and the rules that change it. Nothing counts stamina up: each reading makes a new
// snapshot from the stored balance, the stored start and the clock.
class StaminaInfo
{
public:
    StaminaInfo(const StaminaCurrencyPrototype& prototype, int value, Utility::DateTime startRegenTime);

    int MaxValue;
    float RegenInterval;
    Utility::DateTime CreationTime;

    int Value() const { return _value; }
    // The moment from which the next point is counted.
    Utility::DateTime StartRegenTime() const { return _startRegenTime; }

    // Adds the points that are due by CreationTime, and keeps the part of an interval that has already passed.
    void Update();
    void Inc(int amount, bool allowOverflow);
    void Dec(int amount, bool allowUnderflow);

    // Zero at or above the maximum. A snapshot that is more than ten seconds old throws.
    Utility::TimeSpan NextPointIn() const;
    Utility::TimeSpan FullRefillIn() const;

private:
    Utility::TimeSpan TimeUntilNextPointAnd(float furtherPoints) const;

    int _value;
    Utility::DateTime _startRegenTime;
};
}
