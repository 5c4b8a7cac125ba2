#pragma once

#include "utility/time/TimeSpan.h"

#include <algorithm>
#include <cstdint>

namespace GameEngine
{
// The price of skipping the rest of a wait: its share of the full price, rounded up. It is worked out in whole ticks,
// so a share that comes to a whole number of crystals costs that number, not one more.
inline int SkipPrice(int fullPrice, Utility::TimeSpan remaining, Utility::TimeSpan total)
{
    if (total.Ticks() <= 0)
        return remaining.Ticks() > 0 ? fullPrice : 0;
    const auto left = static_cast<__int128>(std::clamp(remaining.Ticks(), std::int64_t{0}, total.Ticks()));
    const __int128 share = left * fullPrice;
    // Division cuts towards zero, which rounds a negative share up already.
    const __int128 price = share > 0 ? (share + total.Ticks() - 1) / total.Ticks() : share / total.Ticks();
    return static_cast<int>(price);
}
}
