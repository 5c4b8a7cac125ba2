/*
 * Fills a row with one label per task that has a picture, marks each label by the task's result,
 * and slides the row in and out. The labels are kept in a list that grows with each fill and is
 * emptied by Hide, so a fill without a Hide before it lengthens the row.
 */
#include "screens/hangar/LevelTargetPanel.h"

#include "battle-scene/tasks/TaskLabel.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/scripting/TaskConfig.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

DESCRIBE(LevelTargetPanel)
{
    BASE(BasePanel);
    FIELDS(_taskLabelTemplate, _taskParent);
}

void LevelTargetPanel::TaskLabelsInit(const std::vector<std::shared_ptr<GameEngine::TaskConfig>>& taskConfigList,
                                      const std::vector<bool>& targetResultLst)
{
    for (std::size_t i = 0; i < taskConfigList.size(); ++i)
    {
        const GameEngine::TaskConfig& task = Utility::Require(taskConfigList[i], "A level's task");
        // A task without a picture gets no label, but the index still moves on, so the later
        // results stay with their own tasks.
        const auto* visual = VisualIdExtensions::Get<TaskVisualIdWrapper>(task.VisualId);
        if (!visual)
            continue;

        TaskLabel& label = _taskLabelTemplate.Instantiate(_taskParent.Get());
        label.Init();
        const auto* destroy = dynamic_cast<const GameEngine::DestoryTaskConfig*>(&task);
        label._text->SetEnabled(destroy != nullptr);
        if (destroy)
            label._text->Text = Utility::Format("×{0}", destroy->Amount);

        // With three tasks and the results true and false, the first label gets the check and
        // loses its number, the second is marked as failed, and the third stays bare.
        const bool isComplete = i < targetResultLst.size() && targetResultLst[i];
        if (isComplete)
        {
            label.completeImage->SetEnabled(true);
            label._text->Text.clear();
        }
        else if (i < targetResultLst.size())
        {
            label._filedText->SetEnabled(true);
            label.filedImage->SetEnabled(true);
        }
        // A task without a number, and no check beside it, has the plate to itself.
        if (!destroy && !isComplete)
            if (Box* picture = Box::Of(&label._image->Owner()))
                picture->SetAnchoredPosition({0, picture->AnchoredPosition().y});
        label._image->Sprite = visual->Sprite;
        labels.emplace_back(label);
    }
}

void LevelTargetPanel::TaskLabelsDestroyDestroy()
{
    // The list is emptied before the first label is destroyed, and a reference that no longer
    // holds a label is skipped.
    for (const Ref<TaskLabel>& label : std::exchange(labels, {}))
        if (label)
            label->Owner().Destroy();
}

Task<> LevelTargetPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    return TransformSlide(Owner(), visible, std::move(callback), instant);
}

Task<> LevelTargetPanel::Hide(Callback callback, bool instant)
{
    // Runs when the slide is over, so the labels stay in view until then. The caller's callback
    // comes last and finds the row already empty.
    const auto finish = [this, callback] {
        TaskLabelsDestroyDestroy();
        if (callback)
            callback();
    };
    return SetVisible(false, finish, instant);
}
}
