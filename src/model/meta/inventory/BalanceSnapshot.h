#pragma once

#include "utility/time/DateTime.h"

#include <string_view>

namespace GameEngine
{
// A balance that refills with time, as it stands at one moment. Nothing counts such a balance up: a value and a start
// time are stored, and each reading makes a new snapshot from them and the clock.
class BalanceSnapshot
{
public:
    int MaxValue;
    Utility::DateTime CreationTime;

    int Value() const { return _value; }

protected:
    BalanceSnapshot(int maxValue, int value, Utility::DateTime start);

    double SecondsSinceStart() const { return (CreationTime - _start).TotalSeconds(); }
    // Without overflow it stops at the maximum, though a balance that is already above it is kept.
    void Raise(int amount, bool allowOverflow);
    // Time begins to count when the balance leaves the maximum.
    void Lower(int amount, bool allowUnderflow);
    // From now until `wait` after the start; zero when full. A snapshot more than ten seconds old throws.
    Utility::TimeSpan TimeLeft(Utility::TimeSpan wait, std::string_view outdatedMessage) const;

    int _value;
    Utility::DateTime _start;
};
}
