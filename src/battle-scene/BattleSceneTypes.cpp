#include "battle-scene/BattleSceneTypes.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "battle-scene/entity/EntityLife.h"
#include "battle-scene/pause/PauseManager.h"
#include "battle-scene/ship/CircleProgressBar.h"
#include "battle-scene/tasks/TaskLabel.h"
#include "battle-scene/tasks/TaskPanel.h"
#include "engine/assets/Assets.h"

namespace Game
{
void RegisterBattleSceneTypes()
{
    Utility::TypeRegistry& types = Engine::Types();
    types.Add<CameraData, CameraShake, CameraShakeData, EntityLife, CircleProgressBar>();
    types.Add<TaskPanel, TaskLabel, PauseManager>();
}
}
