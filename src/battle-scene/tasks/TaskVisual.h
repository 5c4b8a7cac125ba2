/*
 * Ties one icon to one task for the life of the task's wrapper. Init has to come before the other
 * calls, because they reach the task through Wrapper, and OnWrapperDestroy ends the icon's use.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "model/battle/scripting/GameTask.h"

namespace Engine
{
class Image;
class Label;
}

namespace Game
{
class TaskVisualIdWrapper;
class TaskWrapper;

// A task's icon in the task panel: its picture, and what remains of it or the mark that it is done.
class TaskVisual : public Engine::Component
{
public:
    DESCRIBED(TaskVisual);

    Engine::Ref<TaskWrapper> Wrapper;
    // Not owned: it points at the asset given to Init.
    const TaskVisualIdWrapper* VisualWrapper = nullptr;

    void Init(TaskWrapper& taskWrapper, const TaskVisualIdWrapper& taskVisualIdWrapper);
    void OnWrapperDestroy();
    void OnTaskEventAction(Utility::SubAction subAction);
    // With instant set, the new state appears without a bounce, as on the first drawing.
    void UpdateProgress(bool instant);
    void SetComplete(bool instant);
    Engine::Tween Bubble(Engine::SceneObject& object) const;

private:
    GameEngine::GameTask& Task() const;
    void OnTaskEvent(GameEngine::IEventSender* sender, const GameEngine::GameTask::TaskEventArgs& args);

    Engine::Ref<Engine::Image> _targetImage;
    Engine::Ref<Engine::Image> _destroyImage;
    Engine::Ref<Engine::Label> _countText;
    Engine::Ref<Engine::Image> _completeImage;
    // Count and mark have a tween each, so that stopping one bounce leaves the other running.
    Engine::Tween _countAnim;
    Engine::Tween _completeAnim;
};
}
