#include "tools/bot/PathFinder.h"

#include "model/battle/board/Board.h"
#include "model/battle/board/MatchingRules.h"
#include "model/battle/core/Core.h"
#include "tools/bot/Appetite.h"
#include "tools/bot/PathSketcher.h"

namespace Bot
{
using namespace GameEngine;
using Utility::int2;

namespace
{
constexpr std::size_t SketchesTried = 4;
// Once a random path is long enough.
constexpr double ChanceToGoOn = 0.5;

// A path that is drawn by the real rules but seen by nobody, and undone at the end of its scope.
class Trial
{
public:
    explicit Trial(Board& board) : _board(board) { _board.MatchPath->SetSimulation(true); }
    Trial(const Trial&) = delete;
    ~Trial()
    {
        _board.MatchPath->Clear();
        _board.MatchPath->SetSimulation(false);
    }

    const Path& Cells() const { return _board.MatchPath->Path(); }
    bool IsMove() const { return std::ssize(Cells()) >= MatchingRules::MIN_MATCH_LENGTH; }

    bool TryAdd(int2 pos)
    {
        // Touching the cell before the last would count as success, but backs up.
        return !std::ranges::count(Cells(), pos) &&
               MatchingRules::TryMatch({_board, 0, _board.Field.GetMainCellSafe(pos)}) ==
                   MatchingRules::MatchRuleResult::Apply;
    }

    void TakeBack() { _board.MatchPath->Back(); }

private:
    Board& _board;
};

template <class List>
List Shuffled(List list, Utility::Generator& random)
{
    for (int index = static_cast<int>(list.size()) - 1; index > 0; --index)
        std::swap(list[index], list[random.Next(index + 1)]);
    return list;
}

// Whether the path could be made into a move. If not, it is as it was.
bool Wander(Trial& trial, Utility::Generator& random)
{
    if (trial.IsMove() && random.NextDouble() >= ChanceToGoOn)
        return true;
    for (const int2 step : Shuffled(MatchingRules::AROUND_POSITIONS, random))
    {
        if (!trial.TryAdd(trial.Cells().back() + step))
            continue;
        if (Wander(trial, random))
            return true;
        trial.TakeBack();
    }
    return trial.IsMove();
}

// A converter opens ways that the sketch could not see.
void GoOnWhilePossible(Trial& trial)
{
    const auto step = [&](int2 offset) { return trial.TryAdd(trial.Cells().back() + offset); };
    while (std::ranges::any_of(MatchingRules::AROUND_POSITIONS, step))
        continue;
}
}

Path FindGoodPath(Core& core)
{
    const Appetite appetite(core);
    auto sketches = PathSketcher(*core.Board, appetite).SketchAll();
    sketches.resize(std::min(sketches.size(), SketchesTried));

    Path best;
    float bestWorth = 0;
    for (const PathSketcher::Sketch& sketch : sketches)
    {
        Trial trial(*core.Board);
        for (const int2 pos : sketch.Path)
            if (!trial.TryAdd(pos))
                break;
        GoOnWhilePossible(trial);

        if (const float worth = appetite.OfPreview(); trial.IsMove() && worth > bestWorth)
        {
            best = trial.Cells();
            bestWorth = worth;
        }
    }
    if (!best.empty())
        return best;

    Utility::Generator anyOrder;
    return FindRandomPath(core, anyOrder);
}

Path FindRandomPath(Core& core, Utility::Generator& random)
{
    Path starts;
    for (const Cell* cell : core.Board->Field.MainCellsBottom())
        starts.push_back(cell->MainPos());

    for (const int2 start : Shuffled(std::move(starts), random))
        if (Trial trial(*core.Board); trial.TryAdd(start) && Wander(trial, random))
            return trial.Cells();
    return {};
}
}
