#pragma once

#include "utility/Saturating.h"
#include "utility/time/TimeSpan.h"

namespace GameEngine
{
// The price of skipping the rest of a wait: its share of the full price, rounded up.
inline int SkipPrice(int fullPrice, Utility::TimeSpan remaining, Utility::TimeSpan total)
{
    const double share = std::clamp(remaining.TotalSeconds() / total.TotalSeconds(), 0.0, 1.0);
    return Utility::Saturating::ToInt(std::ceil(fullPrice * share));
}
}
