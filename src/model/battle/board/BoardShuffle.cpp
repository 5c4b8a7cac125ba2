// Keeping the board playable: the search for a move, and the shuffle for when there is none.

#include "model/battle/board/Board.h"
#include "model/battle/board/MatchingRules.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/DeterministicRandom.h"

namespace GameEngine
{
namespace
{
using Utility::int2;

constexpr int MaxShuffleAttempts = 10;

// Tries to grow a path of `length` cells through `pos` into a move. It draws the real path, because converters and
// dragged pieces change what may follow. A failed probe leaves the path as it was.
bool Probe(Board& board, int length, int2 pos, int2 previous)
{
    using namespace MatchingRules;
    if (TryMatch({board, 0, board.Field.GetMainCellSafe(pos)}) != MatchRuleResult::Apply)
        return false;
    if (length + 1 >= MIN_MATCH_LENGTH)
        return true;

    for (const int2 offset : AROUND_POSITIONS)
        if (pos + offset != previous && Probe(board, length + 1, pos + offset, pos))
            return true;

    if (length > 0)
        board.MatchPath->Back();
    else
        board.MatchPath->Clear();
    return false;
}

// Deals the shuffleable pieces out anew, without a word, and lists them.
void DealAtRandom(Board& board, std::vector<Shape*>& shapes)
{
    PooledList<Cell*> cells;
    shapes.clear();
    for (Cell* cell : board.Field.MainCellsBottom())
        if (cell->Shape && cell->Shape->Config->CanBeShuffled)
        {
            cells.push_back(cell);
            shapes.push_back(cell->TakeShape());
        }

    const int count = static_cast<int>(shapes.size());
    for (int index = 0; index < count; ++index)
        std::swap(shapes[index], shapes[board.Core->Random->IntRange(count)]);
    for (int index = 0; index < count; ++index)
        shapes[index]->Shuffle(cells[index], false, false);
}
}

bool Board::IsHaveAnyMove()
{
    MatchPath->SetSimulation(true);
    bool found = false;
    for (const Cell* start : Field.MainCellsBottom())
    {
        found = Probe(*this, 0, start->MainPos(), {-1, -1});
        MatchPath->Clear();
        if (found)
            break;
    }
    MatchPath->SetSimulation(false);
    return found;
}

void Board::Shuffle(bool repeatUntilAnyMove, bool forceMove)
{
    PooledList<Shape*> shapes;
    bool succeeded = false;
    for (int attempt = 0; attempt < MaxShuffleAttempts && !succeeded; ++attempt)
    {
        DealAtRandom(*this, shapes);
        succeeded = !repeatUntilAnyMove || IsHaveAnyMove();
    }
    if (!succeeded && GameEngineException::ThrowAsCrytical)
        GameEngineException::ThrowAsCrytical({"Shuffle failed more than {0} times", MaxShuffleAttempts});

    for (Shape* shape : shapes)
        shape->Shuffle(shape->Cell, true, forceMove);
}

void Board::ShuffleChain(bool repeatUntilAnyMove)
{
    Core->NotifyMatchingChain(MatchingChainState::Begin, true);
    Core->NotifyMatchingChain(MatchingChainState::ShuffleStart, true);
    Shuffle(repeatUntilAnyMove, false);
    Core->NotifyMatchingChain(MatchingChainState::ShuffleEnd, true);
    Core->NotifyMatchingChain(MatchingChainState::Complete, true);
}
}
