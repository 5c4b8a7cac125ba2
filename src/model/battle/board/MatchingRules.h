#pragma once

#include "utility/Enum.h"
#include "utility/int2.h"

namespace GameEngine
{
class Board;
class Cell;
class Shape;

// What a touched cell does to the path, and whether a released path counts.
namespace MatchingRules
{
inline constexpr int MIN_MATCH_LENGTH = 3;
inline constexpr std::array<Utility::int2, 8> AROUND_POSITIONS{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

struct MatchArgs
{
    GameEngine::Board& Board;
    int PointerId;
    GameEngine::Cell* Cell;
};

struct ApplyArgs
{
    const GameEngine::Board& Board;
};

enum class MatchRuleResult
{
    Continue,
    Abort,
    Apply
};
ENUM_NAMES(MatchRuleResult, Continue, Abort, Apply)

enum class ApplyRuleResult
{
    Continue,
    Wrong,
    Apply
};
ENUM_NAMES(ApplyRuleResult, Continue, Wrong, Apply)

// Starts, extends or backs up the path (Apply), or refuses the touch (Abort).
MatchRuleResult TryMatch(const MatchArgs& args);
ApplyRuleResult CheckMatch(const ApplyArgs& args);
// Whether the piece's kind allows it to come next, wherever it stands.
bool CanContinueMatchWith(const Board& board, const Shape& shape);
}
}
