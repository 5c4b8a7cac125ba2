// What drawing a path does to the pieces before it is released: the board's handler of path events.

#include "model/battle/board/Board.h"

namespace GameEngine
{
namespace
{
using Utility::int2;

void MarkPathEnd(Board& board, int2 end)
{
    const int2 full = Field::MainToFull(end);
    board.Field.ShapeAtFull(full)->AddModifier(board.MatchModifier, true);

    for (const int2 side : Board::NEAR_POS)
    {
        // A wall takes the blow for the piece behind it.
        Shape* wall = board.Field.ShapeAtFull(full + side);
        if (Shape* neighbour = wall ? wall : board.Field.ShapeAtFull(full + side * 2))
            neighbour->AddModifier(board.NearMatchModifier, true);
    }
}

// A moveable piece travels with the finger. The piece that it meets steps back into its cell and counts as matched.
void DragPathEnd(Board& board, int2 target)
{
    MatchPath& path = *board.MatchPath;
    const int2 from = Field::MainToFull(path.Path().back());
    const int2 to = Field::MainToFull(target);
    Shape* dragged = board.Field.ShapeAtFull(from);
    if (!dragged || !dragged->Config->IsMoveable)
        return;
    Shape& passed = Utility::Require(board.Field.ShapeAtFull(to), "The piece on the path");

    dragged->RemoveModifier(MatchModifier::Is);
    path.PopMatchId();
    dragged->AddModifier(MoveModifier::Get(from, to), true, false);
    passed.AddModifier(MoveModifier::Get(to, from), true, false);
    path.PushMatchId(passed.MatchId());
    passed.AddModifier(board.MatchModifier, true);
}

// Undoing a drag puts a piece into another cell, so everything is listed before any of it is touched. Walked live,
// the first piece of a swap moves ahead of the walk, the other is never reached, and one piece ends up in two cells.
template <class Action>
void ForEachMarked(const Field& field, Action action)
{
    PooledList<Entity*> marked;
    for (Cell* cell : field.FullCellsBottom())
        for (Entity* entity : std::array<Entity*, 2>{cell, cell ? cell->Shape : nullptr})
            if (entity && entity->HasUndo())
                marked.push_back(entity);
    for (Entity* entity : marked)
        action(*entity);
}

void UndoMarks(const Field& field, int index)
{
    ForEachMarked(field, [index](Entity& entity) { entity.Undo(index); });
}
}

void Board::OnMatchPathEvent(const GameEngine::MatchPath::MatchEventArgs& args)
{
    using enum GameEngine::MatchPath::MatchEventType;
    switch (args.EventType)
    {
    case AfterStart:
    case AfterAdd: MarkPathEnd(*this, args.Pos); break;
    case BeforeAdd: DragPathEnd(*this, args.Pos); break;
    case BeforeBack: UndoMarks(Field, MatchPath->Index()); break;
    case BeforeClear: UndoMarks(Field, 0); break;
    case AfterApply: ForEachMarked(Field, std::mem_fn(&Entity::ClearUndo)); break;
    case AfterBack:
    case AfterClear: break;
    }
}
}
