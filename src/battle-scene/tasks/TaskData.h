#pragma once

#include "battle-scene/entity/BaseEntityData.h"
#include "battle-scene/tasks/TaskPanel.h"

namespace GameEngine
{
class GameTask;
}

namespace Game
{
class TaskWrapper;

// Makes the views of a level's tasks, and says where their icons go and how they bounce.
class TaskData : public BaseEntityDataOf<GameEngine::GameTask, TaskData, TaskWrapper>
{
public:
    DESCRIBED(TaskData);

    Engine::AssetRef<Game::TaskPanelRef> TaskPanelRef;
    bool DestroySpriteEnabled = false;
    Engine::Vector3 BubbleSize{0};
    float BubbleDuration = 0;
    int BubbleVibratto = 0;
};
}
