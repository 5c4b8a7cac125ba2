/*
 * Places a view on the board, with its depth set to zero.
 */
#include "battle-scene/board/BoardLayout.h"

#include "engine/scene/SceneObject.h"

namespace Game
{
void PosData::Place(Engine::SceneObject& object) const
{
    object.SetLocalPosition(Point());
    object.SetLocalScale(Engine::Vector3(Scale));
}
}
