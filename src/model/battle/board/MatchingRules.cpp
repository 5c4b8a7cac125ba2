/*
 * Judges each touch of a cell against the path, and the finished path against its minimum length.
 * TryMatch asks its rules in order until one gives something other than Continue. Starting,
 * stepping back and adding a cell change the path and give Apply; a refusal gives Abort. TryChain
 * calls TryMatch again for each skipped cell, so those pass the same rules as touched ones.
 */
#include "model/battle/board/MatchingRules.h"

#include "model/battle/board/Board.h"
#include "utility/Log.h"

namespace GameEngine::MatchingRules
{
namespace
{
using Utility::int2;
using enum MatchRuleResult;

MatchPath& PathOf(const MatchArgs& args)
{
    return *args.Board.MatchPath;
}

// From the end of the path to the touched cell.
int2 StepOf(const MatchArgs& args)
{
    return args.Cell->MainPos() - PathOf(args).Path().back();
}

MatchRuleResult AbortIf(bool isWrong)
{
    return isWrong ? Abort : Continue;
}

MatchRuleResult WrongPointer(const MatchArgs& args)
{
    return AbortIf(PathOf(args).Started() && PathOf(args).PointerId() != args.PointerId);
}

// Stands early because the later rules use the cell and its piece without checking.
MatchRuleResult NoShape(const MatchArgs& args)
{
    return AbortIf(!args.Cell || !args.Cell->Shape);
}

MatchRuleResult TryMatchStart(const MatchArgs& args)
{
    // An unstarted path ends here with Apply or Abort, so the rules after this one can count on a
    // path with at least one cell.
    if (PathOf(args).Started())
        return Continue;
    if (!CanContinueMatchWith(args.Board, *args.Cell->Shape))
        return Abort;
    PathOf(args).Start(args.PointerId, args.Cell->MainPos());
    return Apply;
}

// A fast finger skips cells. Along a straight line they are filled in.
MatchRuleResult TryChain(const MatchArgs& args)
{
    const int2 jump = StepOf(args);
    const int length = jump.LengthChebyshev();
    // The finger is still on the last cell. Leaving here also keeps the division below from
    // dividing by zero.
    if (length == 0)
        return Abort;
    // A jump of (3, 3) has length 3 and direction (1, 1), which multiplies back to (3, 3). A jump
    // of (3, 1) gives (1, 0) and then (3, 0), so it is no straight line and is left for
    // WrongDistance to refuse.
    const int2 direction = jump / length;
    if (direction * length != jump)
        return Continue;

    // A copy, because each TryMatch below moves the end of the path. Cells added before an Abort
    // stay on it.
    const int2 last = PathOf(args).Path().back();
    for (int step = 1; step < length; ++step)
    {
        Cell* between = args.Board.Field.GetMainCell(last + direction * step);
        const MatchRuleResult result = TryMatch({args.Board, args.PointerId, between});
        if (result == Abort)
            return Abort;
        if (result != Apply)
            throw GameEngineException("TryMatch reurn unexpected result {0}", result);
    }
    return Continue;
}

MatchRuleResult WrongDistance(const MatchArgs& args)
{
    // StepOf is measured afresh here, so after a filled line only the last single step remains.
    return AbortIf(StepOf(args).LengthChebyshev() != 1);
}

// Must come before AlreayContains, which would refuse the previous cell as already on the path.
MatchRuleResult TryMatchBack(const MatchArgs& args)
{
    const auto& cells = PathOf(args).Path();
    if (cells.size() < 2 || cells[cells.size() - 2] != args.Cell->MainPos())
        return Continue;
    PathOf(args).Back();
    return Apply;
}

MatchRuleResult AlreayContains(const MatchArgs& args)
{
    return AbortIf(std::ranges::count(PathOf(args).Path(), args.Cell->MainPos()) > 0);
}

MatchRuleResult BarrierInWay(const MatchArgs& args)
{
    // IsBlocked throws for any step longer than one cell, so WrongDistance has to come first.
    return AbortIf(args.Board.Field.IsBlocked(PathOf(args).Path().back(), StepOf(args)));
}

MatchRuleResult WrongShapeType(const MatchArgs& args)
{
    return AbortIf(!CanContinueMatchWith(args.Board, *args.Cell->Shape));
}

MatchRuleResult MatchNext(const MatchArgs& args)
{
    PathOf(args).Add(args.Cell->MainPos());
    return Apply;
}

ApplyRuleResult ShortLength(const ApplyArgs& args)
{
    // The start cell counts towards the length.
    const bool isShort = std::ssize(args.Board.MatchPath->Path()) < MIN_MATCH_LENGTH;
    return isShort ? ApplyRuleResult::Wrong : ApplyRuleResult::Continue;
}

// Each rule relies on those before it.
constexpr std::array MatchRules{WrongPointer, NoShape,        TryMatchStart, TryChain,       WrongDistance,
                                TryMatchBack, AlreayContains, BarrierInWay,  WrongShapeType, MatchNext};
constexpr std::array ApplyRules{ShortLength};
}

MatchRuleResult TryMatch(const MatchArgs& args)
{
    for (const auto rule : MatchRules)
        if (const MatchRuleResult result = rule(args); result != Continue)
            return result;
    return Abort;
}

ApplyRuleResult CheckMatch(const ApplyArgs& args)
{
    for (const auto rule : ApplyRules)
        if (const ApplyRuleResult result = rule(args); result != ApplyRuleResult::Continue)
            return result;
    return ApplyRuleResult::Apply;
}

bool CanContinueMatchWith(const Board& board, const Shape& shape)
{
    const MatchPath& path = *board.MatchPath;
    if (!path.Started())
        return shape.Config->CanStart;

    // The rule belongs to the last id on the path, not to the new piece. The path goes along
    // because the rule may also accept its stored id.
    const MatchRule* rule = board.CommodConfig->TryGetMatchRule(path.CurrentMatchId());
    if (!rule)
        return Utility::Log::E(Utility::Format("Match rule not found {0}", path.CurrentMatchId()), false);
    return rule->CanContine(shape.MatchId(), path);
}
}
