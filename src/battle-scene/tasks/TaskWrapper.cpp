/*
 * Gives a task its icon and takes it away again. OnStarted makes one unless the task is hidden or
 * its visual id leads to no asset, so Visual may stay null. Task events only renew the entity's
 * name here, as the icon listens for itself.
 */
#include "battle-scene/tasks/TaskWrapper.h"

#include "battle-scene/tasks/TaskVisual.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/scripting/TaskConfig.h"

namespace Game
{
using GameEngine::GameTask;

DESCRIBE(TaskWrapper)
{
    BASE(BaseEntityWrapper);
}

void TaskWrapper::EventsAction(Utility::SubAction subAction)
{
    Listen<GameTask::TaskEvent>(subAction, &TaskWrapper::OnTaskEvent);
}

void TaskWrapper::OnStarted()
{
    BaseEntityWrapper::OnStarted();
    if (Entity->Hidden)
        return;
    if (auto* asset = VisualIdExtensions::Get<TaskVisualIdWrapper>(Entity->Config->VisualId))
        Visual = asset->CreateVisual(*this);
}

void TaskWrapper::OnDestroyed()
{
    // Done before the base's part, because the icon still reaches the task through this wrapper to
    // unsubscribe.
    if (Visual)
        Visual->OnWrapperDestroy();
    BaseEntityWrapper::OnDestroyed();
}

void TaskWrapper::OnTaskEvent(GameEngine::IEventSender* sender, const GameTask::TaskEventArgs&)
{
    if (sender == Entity.Get())
        TakeEntityName();
}
}
