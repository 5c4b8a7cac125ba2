#pragma once

#include "battle-scene/entity/BaseEntityWrapper.h"
#include "model/battle/scripting/GameTask.h"

namespace Game
{
class TaskData;
class TaskVisual;

// The view of a task. It draws nothing itself, and keeps the task's icon if the task has one.
class TaskWrapper : public BaseEntityWrapperOf<GameEngine::GameTask, TaskData>
{
public:
    DESCRIBED(TaskWrapper);

    Engine::Ref<TaskVisual> Visual;

private:
    void EventsAction(Utility::SubAction subAction) override;
    void OnStarted() override;
    void OnDestroyed() override;
    void OnTaskEvent(GameEngine::IEventSender* sender, const GameEngine::GameTask::TaskEventArgs& args);
};
}
