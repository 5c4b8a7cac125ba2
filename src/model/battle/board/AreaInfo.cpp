/*
 * Turns an area type and size into the list of cells it covers. Offsets picks the pattern around
 * (0, 0), as lines, a disc under some measure of length, or a fixed table, and
 * GetAffectedPositions moves it to the centre. Nothing here knows the board, so callers must drop
 * the positions outside it.
 */
#include "model/battle/board/AreaInfo.h"

#include "utility/json/Fields.h"
#include "utility/text/Format.h"

#include <cmath>

namespace GameEngine
{
using Utility::int2;

DESCRIBE(AreaInfo)
{
    FIELDS(Type, Size);
}

int AreaInfo::GetHashCode() const
{
    // Unsigned, so that large values wrap round instead of overflowing. Vertical with size 2 gives
    // (391 + 1) * 23 + 2 = 9018.
    return static_cast<int>((17u * 23 + static_cast<unsigned>(Type)) * 23 + Size);
}

std::string AreaInfo::ToString() const
{
    return Utility::Format("Type={0} Size={1}", Type, Size);
}

namespace
{
constexpr int2 StarPositions[] = {{-2, -2}, {0, -2}, {2, -2}, {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {0, 0},
                                  {2, 0},   {-1, 1}, {0, 1},  {1, 1},   {-2, 2}, {0, 2},  {2, 2}};
constexpr int2 ChipExtraPositions[] = {{-3, -1}, {3, -1}, {-3, 1}, {3, 1}, {-1, -3}, {1, -3}, {-1, 3}, {1, 3}};

// Straight lines through the centre, walked side by side.
std::vector<int2> Lines(int size, std::initializer_list<int2> directions)
{
    std::vector<int2> offsets;
    // Step 0 adds the centre once for each direction. Cross with size 1 gives (-1,-1), (-1,1),
    // (0,0), (0,0), (1,1), (1,-1).
    for (int step = -size; step <= size; ++step)
        for (const int2 direction : directions)
            offsets.push_back(direction * step);
    return offsets;
}

// Tests each cell of the square from -size to size and keeps those whose length is within size.
// std::invoke lets the measure be a member function of int2 or a lambda.
template <class Measure>
std::vector<int2> Round(int size, Measure length)
{
    std::vector<int2> offsets;
    for (int dy = -size; dy <= size; ++dy)
        for (int dx = -size; dx <= size; ++dx)
            if (std::invoke(length, int2(dx, dy)) <= size)
                offsets.emplace_back(dx, dy);
    return offsets;
}

// A full 5 by 5 square and two extra cells beyond each side, 33 in all.
std::vector<int2> Chip()
{
    std::vector<int2> offsets;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            offsets.emplace_back(dx, dy);
    offsets.insert(offsets.end(), std::begin(ChipExtraPositions), std::end(ChipExtraPositions));
    return offsets;
}

std::vector<int2> Offsets(AreaType type, int size)
{
    switch (type)
    {
    case AreaType::Horisontal: return Lines(size, {int2::RIGHT});
    case AreaType::Vertical: return Lines(size, {int2::UP});
    case AreaType::Cross: return Lines(size, {{1, 1}, {1, -1}});
    case AreaType::Plus: return Lines(size, {int2::RIGHT, int2::UP});
    case AreaType::RoundManhattan: return Round(size, &int2::LengthManhattan);
    case AreaType::RoundChebyshev: return Round(size, &int2::LengthChebyshev);
    // The three roundings differ at the rim. With size 2, (2,1) has length 2.24 and is left out
    // only by the ceiling, while (2,2) with 2.83 is kept only by the floor.
    case AreaType::RoundEuclideanFloor: return Round(size, [](int2 offset) { return std::floor(offset.Length()); });
    case AreaType::RoundEuclideanCeiling: return Round(size, [](int2 offset) { return std::ceil(offset.Length()); });
    case AreaType::RoundEuclideanRound: return Round(size, [](int2 offset) { return std::nearbyint(offset.Length()); });
    case AreaType::Star: return {std::begin(StarPositions), std::end(StarPositions)};
    case AreaType::Chip: return Chip();
    }
    return {};
}
}

std::vector<int2> AreaTypeExtensions::GetAffectedPositions(int2 center, AreaInfo areaInfo)
{
    // Also stops Star and Chip, which otherwise ignore the size.
    if (areaInfo.Size < 0)
        return {};
    std::vector<int2> positions = Offsets(areaInfo.Type, areaInfo.Size);
    for (int2& position : positions)
        position += center;
    return positions;
}

bool AreaTypeExtensions::ContainsPos(int2 pos, int2 center, AreaInfo areaInfo)
{
    // Builds the whole pattern on each call, so for many cells it is cheaper to fetch the
    // positions once.
    return std::ranges::count(GetAffectedPositions(center, areaInfo), pos) > 0;
}
}
