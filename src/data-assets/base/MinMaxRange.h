#pragma once

#include "utility/json/Described.h"

#include <limits>
#include <string>

namespace Utility::SceneKit
{
// A stretch of numbers, written [min, max].
struct MinMaxRange
{
    DESCRIBED(MinMaxRange);

    static const MinMaxRange DEFAULT_01;
    static const MinMaxRange ALL;

    float Min = 0;
    float Max = 0;

    static MinMaxRange Create(float min, float max) { return {min, max}; }

    // Each setter keeps the other of the two.
    float Center() const { return (Min + Max) * 0.5f; }
    void SetCenter(float center);
    float Size() const { return Max - Min; }
    void SetSize(float size);

    bool InsideInclusive(float value) const { return Min <= value && value <= Max; }
    bool InsideExclusive(float value) const { return Min < value && value < Max; }
    bool ContainsInclusive(MinMaxRange range) const { return InsideInclusive(range.Min) && InsideInclusive(range.Max); }
    bool ContainsExclusive(MinMaxRange range) const { return InsideExclusive(range.Min) && InsideExclusive(range.Max); }
    // A range that starts at Max overlaps; one that ends at Min does not, nor one that reaches past both ends.
    bool Overlaps(MinMaxRange range) const;

    std::string ToString() const;
};

inline const MinMaxRange MinMaxRange::DEFAULT_01{0, 1};
inline const MinMaxRange MinMaxRange::ALL{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
}
