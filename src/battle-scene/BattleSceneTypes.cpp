/*
 * Adds the battle's classes to the engine's type registry, grouped by the part of the scene they
 * belong to: camera and ship, core, board, pieces, tasks and pause. Data classes are registered
 * beside the components that go with them.
 */
#include "battle-scene/BattleSceneTypes.h"

#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/board/CellData.h"
#include "battle-scene/board/CellWrapper.h"
#include "battle-scene/board/MatchPoint.h"
#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "battle-scene/entity/EntityLife.h"
#include "battle-scene/pause/PauseButton.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/pause/PausePanel.h"
#include "battle-scene/pieces/ResourceWrapper.h"
#include "battle-scene/pieces/ShapeData.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/CoreWrapper.h"
#include "battle-scene/ship/CircleProgressBar.h"
#include "battle-scene/tasks/MovesLeft.h"
#include "battle-scene/tasks/TaskData.h"
#include "battle-scene/tasks/TaskLabel.h"
#include "battle-scene/tasks/TaskPanel.h"
#include "battle-scene/tasks/TaskVisual.h"
#include "battle-scene/tasks/TaskWrapper.h"
#include "engine/assets/Assets.h"

namespace Game
{
void RegisterBattleSceneTypes()
{
    // Held by reference, so that the additions reach the engine's own registry and not a copy.
    Utility::TypeRegistry& types = Engine::Types();
    // The types are template arguments, so a class added to a list also needs its header included
    // above.
    types.Add<CameraData, CameraShake, CameraShakeData, EntityLife, CircleProgressBar>();
    types.Add<CoreData, CoreWrapper>();
    types.Add<BoardData, BoardWrapper, CellData, CellWrapper, MatchPoint>();
    types.Add<ShapeData, ShapeWrapper, ResourceData, ResourceWrapper>();
    types.Add<TaskData, TaskWrapper, TaskVisual, TaskPanel, TaskLabel, MovesLeft>();
    types.Add<PauseManager, PauseButton, PausePanel>();
}
}
