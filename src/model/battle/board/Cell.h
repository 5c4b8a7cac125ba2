#pragma once

#include "model/battle/core/Entity.h"
#include "utility/int2.h"

namespace GameEngine
{
class Shape;

// The full grid interleaves the main cells, where pieces stand, with the places for walls between them.
enum class CellType
{
    Main,
    BarrierHorisontal, // between the main cells below and above it
    BarrierVertical,   // between the main cells left and right of it
    Corner
};
ENUM_NAMES(CellType, Main, BarrierHorisontal, BarrierVertical, Corner)

// One place of the board's full grid. The only mark that it carries itself is that of a bomb's blast.
class Cell : public Entity
{
public:
    Utility::int2 FullPos;
    GameEngine::CellType CellType = GameEngine::CellType::Main;
    // The piece that stands here, if any. Whoever moves a piece keeps this and Shape::Cell in step.
    GameEngine::Shape* Shape = nullptr;

    static Cell* Create(const EntityCreateArgs& entityCreateArgs, Utility::int2 fullPos, GameEngine::CellType cellType);
    void Start();

    Utility::int2 MainPos() const;
    void SetShape(GameEngine::Shape* shape) { Shape = shape; }
    // Empties the cell and gives what stood in it.
    GameEngine::Shape* TakeShape() { return std::exchange(Shape, nullptr); }

    std::string ToString() const override;
    bool CanAddModifier(const Modifier& modifier) const override;
};
}
