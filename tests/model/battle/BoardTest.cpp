/*
 * Lays a board, runs a battle on it and turns its cells back into rows of text that a test can
 * compare. The battle is empty until Start, so a test calls that before it plays a path or reads
 * the board.
 */
#include "tests/model/battle/BoardTest.h"

#include "tests/utility/LineCollector.h"

namespace GameEngine
{
namespace
{
Rows Render(const Field& field, char (*letterOf)(const Shape&))
{
    Rows rows;
    for (const Cell* cell : field.MainCellsTop())
    {
        // A cell in column 0 opens a row, so the cells must come row by row, or back() would find
        // none.
        if (cell->MainPos().x == 0)
            rows.emplace_back();
        rows.back() += cell->Shape ? letterOf(*cell->Shape) : '.';
    }
    return rows;
}
}

BoardTest::BoardTest()
{
    Utility::Log::LOGGERS.push_back(std::make_shared<Utility::LineCollector>(logged));
    setup.RefillWith("p");
    // A layout without a move would be shuffled before the test could see it.
    for (auto& [letter, piece] : setup.Pieces)
        piece->CanBeShuffled = false;
}

BoardTest::~BoardTest()
{
    // The battle ends while the collector is still installed, so lines logged on the way out are
    // kept.
    battle.reset();
    Utility::Log::LOGGERS.pop_back();
    GameEngineException::ThrowAsCrytical = nullptr;
}

void BoardTest::Start(const Rows& rows, int seed)
{
    if (!rows.empty())
        setup.Lay(rows);
    chain.clear();
    battle.emplace(setup, seed);
    // Subscribed again for each new core, and before its Start, so that no chain is missed.
    core().EventBus->Subscribe<MatchingChainEvent>([this](IEventSender*, const auto& args) { chain.push_back(args); });
    battle->Start();
}

void BoardTest::Play(const Bot::Path& cells)
{
    Draw(cells);
    battle->Release();
}

Shape& BoardTest::At(int2 pos) const
{
    return Utility::Require(board().Field.GetMainCell(pos)->Shape, "The piece");
}

Rows BoardTest::Picture() const
{
    return Render(board().Field, [](const Shape& shape) { return static_cast<char>(shape.VisualId().Id); });
}

Rows BoardTest::Marks() const
{
    // The first match wins: a piece both in the path and in a blast shows m.
    return Render(board().Field, [](const Shape& shape) {
        if (shape.HasModifier<MatchModifier>())
            return 'm';
        if (shape.HasModifier<ExplodeModifier>())
            return 'x';
        return shape.HasModifier<INearModifier>() ? 'n' : '.';
    });
}
}
