#pragma once

#include "utility/random/Generator.h"

#include <vector>

// Draws from the process-wide generator, for whatever is not tied to a battle. It is not locked.
namespace Utility
{
// Seeded from Seeds on first use.
Generator& SharedGenerator();

inline int RandomInt()
{
    return SharedGenerator().Next();
}

inline int RandomRange(int max)
{
    return SharedGenerator().Next(max);
}

inline int RandomRange(int min, int max)
{
    return SharedGenerator().Next(min, max);
}

inline int RandomRangeExcluding(int min, int max, int excludedValue)
{
    return SharedGenerator().NextExcluding(min, max, excludedValue);
}

inline float RandomFloat()
{
    return SharedGenerator().NextFloat();
}

inline float RandomRange(float max)
{
    return RandomFloat() * max;
}

inline float RandomRange(float min, float max)
{
    return min + (max - min) * RandomFloat();
}

inline bool RandomBool(double trueProbability)
{
    return SharedGenerator().NextDouble() < trueProbability;
}

// One of the items, or the default when there is none.
template <class T>
T Random(const std::vector<T>& list)
{
    return list.empty() ? T() : list[RandomRange(static_cast<int>(list.size()))];
}
}
