#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

namespace GameEngine
{
class Cell;
}

namespace Game
{
class BoardWrapper;
class CellWrapper;

// One colour of the checkerboard.
struct CellVisual
{
    DESCRIBED(CellVisual);

    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Color Color;
};

// Makes the views of a board's cells. Main cells use _wrapperTemplate.
class CellData : public BaseEntityDataOf<GameEngine::Cell, CellData, CellWrapper>
{
public:
    DESCRIBED(CellData);

    CellVisual OddVisual;
    CellVisual EvenVisual;
    // How long a pointer rests on a cell before the path backs up to it.
    float PointerHoldTime = 0;

    // The tiles dim while a chain plays.
    bool EnableLockedPulses = false;
    float LockedAlpha = 1;
    float LockedPulseLength = 0;
    Engine::Ease LockPulseEase = Engine::Ease::Default;
    Engine::Ease UnLockPulseEase = Engine::Ease::Default;

    // A cell's view is placed by its board's view, so there is no form without one: that one always throws.
    CellWrapper& CreateWrapper(GameEngine::Cell& cell, BoardWrapper& boardWrapper);
    [[noreturn]] CellWrapper& CreateWrapper(GameEngine::Cell& cell);

private:
    const Engine::Template<CellWrapper>& TemplateFor(const GameEngine::Cell& cell) const;

    Engine::Template<CellWrapper> _barrierHorisontalTemplate;
    Engine::Template<CellWrapper> _barrierVerticalTemplate;
    Engine::Template<CellWrapper> _cornerTemplate;
};
}
