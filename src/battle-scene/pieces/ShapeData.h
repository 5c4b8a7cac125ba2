#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "engine/tween/Ease.h"

namespace GameEngine
{
class Shape;
}

namespace Game
{
class BoardWrapper;
class ShapeWrapper;

// Which pieces are greyed out while a chain plays.
enum class AvailabilityLockType
{
    Disabled,        // as at any other time
    LockCurrent,     // those that were when the path was released
    ForceUnavailable // all
};
ENUM_NAMES(AvailabilityLockType, Disabled, LockCurrent, ForceUnavailable)

// Makes the views of a board's pieces, and sets the pace of their motion. Lengths are in seconds.
class ShapeData : public BaseEntityDataOf<GameEngine::Shape, ShapeData, ShapeWrapper>
{
public:
    DESCRIBED(ShapeData);

    Engine::Ease MoveEase = Engine::Ease::Default;
    // For each cell of a fall, and for the whole flight from a weapon.
    float MoveLength = 0;
    float SpawnLength = 0;
    // How much a piece swells when the path reaches it, and how long that takes one way.
    float BubbleScale = 0;
    float BubbleLenght = 0;
    float UnavailableAlpha = 0;
    float DestroyTotalTime = 0;
    Engine::Ease ShuffleEase = Engine::Ease::Default;
    float ShuffleLength = 0;
    Game::AvailabilityLockType AvailabilityLockType = Game::AvailabilityLockType::Disabled;

    // A piece's view is placed by its board's view, so there is no form without one: that one always throws.
    ShapeWrapper& CreateWrapper(GameEngine::Shape& shape, BoardWrapper& boardWrapper);
    [[noreturn]] ShapeWrapper& CreateWrapper(GameEngine::Shape& shape);
};
}
