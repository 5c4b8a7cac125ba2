/*
 * Picks the template for a cell by its type and creates the view from it. The view also needs its
 * board's view, which is why creation takes both.
 */
#include "battle-scene/board/CellData.h"

#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/board/CellWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using GameEngine::CellType;

DESCRIBE(CellVisual)
{
    FIELDS(Sprite, Color);
}

DESCRIBE(CellData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, _barrierHorisontalTemplate, _barrierVerticalTemplate, _cornerTemplate);
    FIELDS(OddVisual, EvenVisual, PointerHoldTime);
    FIELDS(EnableLockedPulses, LockedAlpha, LockedPulseLength, LockPulseEase, UnLockPulseEase);
}

CellWrapper& CellData::CreateWrapper(GameEngine::Cell& cell, BoardWrapper& boardWrapper)
{
    CellWrapper& wrapper = CreateFrom(TemplateFor(cell), cell);
    // Must be set before the wrapper's OnStarted runs, which uses it to find the cell's place and
    // its column.
    wrapper.BoardWrapper = boardWrapper;
    return wrapper;
}

CellWrapper& CellData::CreateWrapper(GameEngine::Cell&)
{
    throw Utility::NotSupportedException("A cell is shown only by its board's view");
}

const Engine::Template<CellWrapper>& CellData::TemplateFor(const GameEngine::Cell& cell) const
{
    switch (cell.CellType)
    {
    case CellType::BarrierHorisontal: return _barrierHorisontalTemplate;
    case CellType::BarrierVertical: return _barrierVerticalTemplate;
    case CellType::Corner: return _cornerTemplate;
    // Besides main cells, a type with no case of its own ends up here.
    default: return _wrapperTemplate;
    }
}
}
