/*
 * Sets up one place of the full grid and announces it. Create fills in position and type, and
 * Start, called after it, empties the cell and reports it as started.
 */
#include "model/battle/board/Cell.h"

#include "model/battle/board/Field.h"
#include "model/battle/shapes/Modifiers.h"

namespace GameEngine
{
Cell* Cell::Create(const EntityCreateArgs& entityCreateArgs, Utility::int2 fullPos, GameEngine::CellType cellType)
{
    Cell* cell = Init<Cell>(entityCreateArgs);
    // Cells are pooled, so each field is set anew and nothing stays from an earlier use.
    cell->FullPos = fullPos;
    cell->CellType = cellType;
    cell->Shape = nullptr;
    NotifyCreated(entityCreateArgs, cell);
    return cell;
}

void Cell::Start()
{
    Shape = nullptr;
    NotifyBaseEntityEvent(BaseEventType::Started);
}

Utility::int2 Cell::MainPos() const
{
    return Field::FullToMain(FullPos);
}

std::string Cell::ToString() const
{
    return Utility::Format("Cell ({0}) {1}", FullPos, CellType);
}

bool Cell::CanAddModifier(const Modifier& modifier) const
{
    return ExplodeModifier::Is(modifier);
}
}
