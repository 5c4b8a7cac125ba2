#pragma once

#include "engine/assets/Template.h"
#include "ui/panels/BasePanel.h"

namespace GameEngine
{
struct TaskConfig;
}

namespace Game
{
class TaskLabel;

// A level's tasks as a row of pictures: before the level in the hangar, and after it with their results.
class LevelTargetPanel : public BasePanel
{
public:
    DESCRIBED(LevelTargetPanel);

    // Adds to the labels that are there. A task beyond the results stays unmarked.
    void TaskLabelsInit(const std::vector<std::shared_ptr<GameEngine::TaskConfig>>& taskConfigList,
                        const std::vector<bool>& targetResultLst = {});
    void TaskLabelsDestroyDestroy();

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    // Slides out, then removes the labels.
    Engine::Task<> Hide(Callback callback = {}, bool instant = false);

private:
    Engine::Template<TaskLabel> _taskLabelTemplate;
    Engine::Ref<Engine::SceneObject> _taskParent;
    std::vector<Engine::Ref<TaskLabel>> labels;
};
}
