/*
 * Gives a row of targets a handmade task list and a shorter result list, then checks the labels
 * added to it against a table of expected texts and marks.
 */
#include "battle-scene/tasks/TaskLabel.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/scripting/TaskConfig.h"
#include "screens/hangar/LevelTargetPanel.h"
#include "tests/screens/hangar/Hangar.h"

namespace Game
{
// One label for each task that has a picture; a result marks the label of its own task, the done mark in place of the
// count, and a task beyond the results stays unmarked.
TEST_F(Hangar, TheTargetsMarkEachTaskByItsOwnResult)
{
    Engine::SceneObject& row = driver.WaitFor("Hangar/Targets");
    const GameEngine::VisualId raiders = Engine::Assets::Load<TaskVisualIdWrapper>("visuals/tasks/raiders").GetId();
    const auto destroy = [&](GameEngine::VisualId picture, int amount) {
        auto task = std::make_shared<GameEngine::DestoryTaskConfig>();
        task->VisualId = picture;
        task->Amount = amount;
        return task;
    };
    auto shots = std::make_shared<GameEngine::FireWeaponTaskConfig>();
    shots->VisualId = raiders;

    // New labels are found by their offset from this count, so children already in the row don't
    // disturb the check.
    const int before = row.ChildCount();
    // Results pair with tasks by position here, not by label: the pictureless first task uses up
    // the first false, so the labels get true, false, true and none. The two equal tasks of 25
    // differ only in their result.
    row.Get<LevelTargetPanel>()->TaskLabelsInit(
        {destroy(GameEngine::VisualId(), 3), destroy(raiders, 25), destroy(raiders, 25), shots, destroy(raiders, 7)},
        {false, true, false, true});
    driver.Step();
    // Stops the test before the loop reaches for a missing child.
    ASSERT_EQ(row.ChildCount(), before + 4);

    const struct
    {
        std::string count;
        // An empty text alone can't tell the cases apart: a done count stays enabled but blank,
        // while the shots' count is disabled.
        bool counted, done, failed;
    } labels[] = {
        {"", true, true, false}, {"×25", true, false, true}, {"", false, true, false}, {"×7", true, false, false}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const TaskLabel& label = *row.Child(before + i).Get<TaskLabel>();
        EXPECT_EQ(label._text->Text, labels[i].count);
        EXPECT_EQ(label._text->IsEnabled(), labels[i].counted);
        EXPECT_EQ(label.completeImage->IsEnabled(), labels[i].done);
        EXPECT_EQ(label.filedImage->IsEnabled(), labels[i].failed);
        EXPECT_EQ(label._filedText->IsEnabled(), labels[i].failed);
    }
}
}
