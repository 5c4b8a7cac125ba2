/*
 * Turns the state of a task into its icon. CreateVisual puts an instance under the panel's task
 * root, and Init binds it to the wrapper, subscribes it to the battle's event bus and draws the
 * first state without a bounce. After that, each event of the task redraws the count, and the one
 * for completion brings up the mark. The task is reached through the wrapper, which has to be
 * there until OnWrapperDestroy has unsubscribed the icon.
 */
#include "battle-scene/tasks/TaskVisual.h"

#include "battle-scene/tasks/TaskData.h"
#include "battle-scene/tasks/TaskWrapper.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/core/Core.h"
#include "model/battle/scripting/Tasks.h"
#include "utility/text/Format.h"

namespace Game
{
using GameEngine::GameTask;
using Utility::SubAction;

TaskVisual& TaskVisualIdWrapper::CreateVisual(TaskWrapper& taskWrapper) const
{
    TaskVisual& visual = VisualTemplate.Instantiate(&taskWrapper.Data->TaskPanelRef->Value->TaskRoot());
    visual.Init(taskWrapper, *this);
    return visual;
}

DESCRIBE(TaskVisual)
{
    BASE(Engine::Component);
    FIELDS(_targetImage, _destroyImage, _countText, _completeImage);
}

void TaskVisual::Init(TaskWrapper& taskWrapper, const TaskVisualIdWrapper& taskVisualIdWrapper)
{
    // Set before the subscription, which finds the event bus through Task() and so through the
    // wrapper.
    Wrapper = taskWrapper;
    VisualWrapper = &taskVisualIdWrapper;
    OnTaskEventAction(SubAction::Subscribe);

    _targetImage->Sprite = VisualWrapper->Sprite;
    _targetImage->Color = VisualWrapper->Color;
    // The mark needs both the switch in the data and a task that implements ITaskDestroy.
    _destroyImage->SetEnabled(Wrapper->Data->DestroySpriteEnabled && dynamic_cast<GameEngine::ITaskDestroy*>(&Task()));
    UpdateProgress(true);
    SetComplete(true);
}

void TaskVisual::OnWrapperDestroy()
{
    _countAnim.Stop();
    _completeAnim.Stop();
    // Comes before the object is destroyed, so that the bus holds no handler of an icon that is
    // gone.
    OnTaskEventAction(SubAction::UnSubscribe);
    Owner().Destroy();
}

GameTask& TaskVisual::Task() const
{
    return *Wrapper->Entity;
}

void TaskVisual::OnTaskEventAction(SubAction subAction)
{
    Task().Core->EventBus->Sub<GameTask::TaskEvent>(subAction, this, &TaskVisual::OnTaskEvent);
}

void TaskVisual::OnTaskEvent(GameEngine::IEventSender* sender, const GameTask::TaskEventArgs& args)
{
    // The bus is shared by the tasks of the battle, so events of other tasks arrive here too.
    if (!Wrapper || sender != Wrapper->Entity.Get())
        return;
    UpdateProgress(false);
    if (args.EventType == GameTask::EventType::Completed)
        SetComplete(false);
}

void TaskVisual::UpdateProgress(bool instant)
{
    // The last bounce is stopped first, so that two do not work on the scale of one object. With 3
    // remaining the label reads ×3; a completed task hides it, and SetComplete shows the mark
    // instead.
    _countAnim.Stop(true);
    _countText->SetEnabled(!Task().Completed);
    if (Task().Completed)
        return;
    _countText->SetText(Utility::Format("×{0}", Task().Remaining()));
    if (!instant)
        _countAnim = Bubble(_countText->Owner());
}

void TaskVisual::SetComplete(bool instant)
{
    _completeAnim.Stop(true);
    _completeImage->SetEnabled(Task().Completed);
    if (Task().Completed && !instant)
        _completeAnim = Bubble(_completeImage->Owner());
}

Engine::Tween TaskVisual::Bubble(Engine::SceneObject& object) const
{
    const TaskData& data = *Wrapper->Data;
    return Engine::Tweens::PunchScale(object, data.BubbleSize, data.BubbleDuration, data.BubbleVibratto, 0);
}
}
