#pragma once

#include <cstdint>
#include <functional>

namespace Utility
{
// The game's one kind of pseudo-random generator (SplitMix64). It is fixed here, not taken from the standard library,
// so that a seed gives the same battle with every compiler.
class Generator
{
public:
    explicit Generator(int seed = 0) : _state(static_cast<std::uint32_t>(seed)) {}

    // In [0, 2^31 - 1).
    int Next() { return Next(INT32_MAX); }
    // In [0, max), or 0 when max is 0. A negative max throws ArgumentOutOfRangeException.
    int Next(int max) { return Next(0, max); }
    // In [min, max), or min when they are equal. A min above max throws ArgumentOutOfRangeException.
    int Next(int min, int max);
    // In [min, max) but never `excludedValue`, unless that is the only value.
    int NextExcluding(int min, int max, int excludedValue);
    // Both in [0, 1). The float is the double narrowed, except that it is never rounded up to 1.
    double NextDouble();
    float NextFloat();

private:
    std::uint64_t NextBits();

    std::uint64_t _state;
};

// Where every generator's seed comes from: the system's entropy, unless a test or a replay says otherwise.
namespace Seeds
{
int Next();
// Null brings entropy back. Both restart the shared generator (Random.h).
void SetProvider(std::function<int()> provider);
// From here on the seeds are a fixed sequence that follows from this one.
void Fix(int seed);
}
}
