/*
 * Creates a piece's view from the template and ties it to the view of its board.
 */
#include "battle-scene/pieces/ShapeData.h"

#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ShapeData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, MoveEase, MoveLength, SpawnLength, BubbleScale, BubbleLenght, UnavailableAlpha);
    FIELDS(DestroyTotalTime, ShuffleEase, ShuffleLength, AvailabilityLockType);
}

ShapeWrapper& ShapeData::CreateWrapper(GameEngine::Shape& shape, BoardWrapper& boardWrapper)
{
    // The base is named because this class's own one-argument form throws. Init has already run
    // when the board is set below, so Init can't use it.
    ShapeWrapper& wrapper = BaseEntityDataOf::CreateWrapper(shape);
    wrapper.BoardWrapper = boardWrapper;
    return wrapper;
}

ShapeWrapper& ShapeData::CreateWrapper(GameEngine::Shape&)
{
    throw Utility::NotSupportedException("A piece is shown only by its board's view");
}
}
