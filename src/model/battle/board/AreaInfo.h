#pragma once

#include "utility/Enum.h"
#include "utility/int2.h"

#include <vector>

namespace GameEngine
{
enum class AreaType
{
    Horisontal,
    Vertical,
    Cross, // both diagonals
    Plus,
    RoundManhattan,
    RoundChebyshev,
    RoundEuclideanFloor,
    RoundEuclideanCeiling,
    RoundEuclideanRound,
    Star, // this and Chip have one fixed size
    Chip
};
ENUM_NAMES(AreaType, Horisontal, Vertical, Cross, Plus, RoundManhattan, RoundChebyshev, RoundEuclideanFloor,
           RoundEuclideanCeiling, RoundEuclideanRound, Star, Chip)

// The pattern of cells that a bomb blows up or a converter converts.
struct AreaInfo
{
    DESCRIBED(AreaInfo);

    AreaType Type = AreaType::Horisontal;
    // How far the pattern reaches from its centre.
    int Size = 0;

    bool operator==(const AreaInfo&) const = default;
    int GetHashCode() const;
    std::string ToString() const;
};

namespace AreaTypeExtensions
{
// Main positions, which may lie off the board. Cross and Plus list their centre twice.
std::vector<Utility::int2> GetAffectedPositions(Utility::int2 center, AreaInfo areaInfo);
bool ContainsPos(Utility::int2 pos, Utility::int2 center, AreaInfo areaInfo);
}
}
