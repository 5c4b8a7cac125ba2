#pragma once

#include "utility/time/TimeSpan.h"

namespace Utility
{
// A cursor for parsing dates and durations. After the first mismatch it only yields zeros, so that a parser can read
// straight through and ask Succeeded once.
class TimeText
{
public:
    explicit TimeText(std::string_view text) : _rest(text) {}

    bool Succeeded() const { return !_failed && _rest.empty(); }
    bool AtEnd() const { return _rest.empty(); }

    bool Skip(char expected)
    {
        const bool found = _rest.starts_with(expected);
        _rest.remove_prefix(found);
        return found;
    }

    void Expect(char expected) { _failed |= !Skip(expected); }

    int Number(int fewestDigits, int mostDigits, int largest)
    {
        int value = 0;
        int digits = 0;
        for (; digits < mostDigits && AtDigit(); ++digits)
            value = value * 10 + TakeDigit();
        _failed |= digits < fewestDigits || value > largest;
        return _failed ? 0 : value;
    }

    // An optional fraction of a second, in ticks. Digits past the seventh are cut.
    std::int64_t Fraction()
    {
        if (!Skip('.'))
            return 0;
        _failed |= !AtDigit();
        std::int64_t ticks = 0;
        for (std::int64_t unit = TimeSpan::TicksPerSecond / 10; AtDigit(); unit /= 10)
            ticks += TakeDigit() * unit;
        return ticks;
    }

    // hh:mm:ss and an optional fraction, in ticks.
    std::int64_t Clock()
    {
        std::int64_t ticks = Number(1, 2, 23) * TimeSpan::TicksPerHour;
        Expect(':');
        ticks += Number(1, 2, 59) * TimeSpan::TicksPerMinute;
        Expect(':');
        ticks += Number(1, 2, 59) * TimeSpan::TicksPerSecond;
        return ticks + Fraction();
    }

private:
    bool AtDigit() const { return !_rest.empty() && _rest[0] >= '0' && _rest[0] <= '9'; }

    int TakeDigit()
    {
        const int digit = _rest[0] - '0';
        _rest.remove_prefix(1);
        return digit;
    }

    std::string_view _rest;
    bool _failed = false;
};
}
