/*
 * Checks the panel shown at the end of a level, mostly by starting a level from the map and
 * leaving it through the pause menu, which brings the result up as a defeat. From there the tests
 * alter what the panel depends on, such as the player's stamina or the state of the root, and read
 * the outcome from the screen. Where a win or a missing last level is needed, the panel is fetched
 * by its reference and driven directly: the result is set first, then the panel is made visible.
 * The root and the signed-in user are globals, so a change made in one step still holds in those
 * after it.
 */
#include "app/Bootstrap.h"
#include "battle-scene/tasks/TaskLabel.h"
#include "engine/assets/Assets.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/User.h"
#include "screens/shop/rewards/ResultPanel.h"
#include "tests/screens/shop/RewardsOnScreen.h"
#include "ui/Refs.h"

namespace Game
{
using namespace GameEngine;

// A lost level offers a replay whose price turns red, frame by frame, while the stamina falls short of it, and a press
// then asks for energy over the result; a win shows only the way back, on the coloured plate. Hiding forgets the
// buttons and captions but not the pictures.
TEST_F(RewardsOnScreen, TheResultShowsTheWaysOutOfItsOutcome)
{
    // Being found is not enough, as a picture or caption can be switched off while its object
    // stays visible. The image decides if there is one, then the label; a part with neither counts
    // as shown once found.
    const auto shown = [](const std::string& part) {
        const auto found = Drive::FindVisible("Result/" + part);
        if (found.empty())
            return false;
        if (const auto* image = found.front()->Get<Engine::Image>())
            return image->IsEnabled();
        const auto* label = found.front()->Get<Engine::Label>();
        return !label || label->IsEnabled();
    };
    const auto expectShown = [&](std::initializer_list<const char*> parts, bool expected) {
        for (const char* part : parts)
            EXPECT_EQ(shown(part), expected) << part;
    };

    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.Tap("PauseButton");
    driver.Tap("PausePanel/Leave");
    driver.WaitFor("Result/Replay");
    driver.Sleep(1);
    expectShown({"Replay", "Return", "DefeatEmblem", "Defeat"}, true);
    expectShown({"Accept", "VictoryEmblem", "Rays", "Victory"}, false);

    const int cost = Bootstrap::Instance->LastLevelStartInfo().StaminaCost;
    // At a cost of 0 no stamina could fall short, and the cost - 1 below would be negative.
    ASSERT_GT(cost, 0);
    const Engine::Label& price = *driver.WaitFor("Result/Replay/Amount").Get<Engine::Label>();
    EXPECT_EQ(price.Text, std::to_string(cost));
    const Engine::Color enough = price.Color;
    const auto stamina = Login::User->Inventory.Stamina();
    // Leaves one less than the price: with 20 held and a cost of 6 it takes 15 and leaves 5.
    stamina->Dec(stamina->Quantity() - (cost - 1), false);
    driver.Step();
    EXPECT_NE(price.Color, enough);
    driver.Tap("Result/Replay");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), std::to_string(cost) + "/20");
    driver.Tap("NotEnough/Close");
    // One more unit brings the stamina from cost - 1 to the cost itself, the lowest amount that
    // must pass.
    stamina->Inc(1, false);
    driver.Step();
    EXPECT_EQ(price.Color, enough) << "exactly enough";
    expectShown({"Replay", "Return"}, true);

    ResultPanel& result = *Engine::Assets::Load<ResultPanelRef>("refs/result").Panel();
    result.SetVisible(false, {}, true);
    driver.Step();
    result.SetResult(GameResultType::Win, {true});
    result.SetVisible(true, {}, true);
    driver.Sleep(0.5f);
    expectShown({"Accept", "VictoryEmblem", "Rays", "Victory"}, true);
    expectShown({"Replay", "Return", "DefeatEmblem", "Defeat"}, false);
    EXPECT_EQ(driver.WaitFor("Result/Rays").Get<Engine::Image>()->Color,
              Engine::Assets::Load<ResultPanelData>("shop/rewards/data/result").winBackColor);
    EXPECT_EQ(result.ResultType(), GameResultType::Win);

    result.SetVisible(false, {}, true);
    driver.Step();
    // No result is set between hiding and showing, so what appears now is only what hiding left
    // behind.
    result.SetVisible(true, {}, true);
    driver.Step();
    expectShown({"Accept", "Victory"}, false);
    expectShown({"VictoryEmblem", "Rays"}, true);
}

// Exactly the level's stamina is enough: the replay starts the level again instead of asking for energy.
TEST_F(RewardsOnScreen, ExactlyTheLevelsStaminaReplaysIt)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.Tap("PauseButton");
    driver.Tap("PausePanel/Leave");
    driver.WaitFor("Result/Replay");
    driver.Sleep(1);
    // The wait below looks for a battle that exists, so an old one still standing would satisfy it
    // at once.
    ASSERT_EQ(Bootstrap::Instance->Core(), nullptr) << "the lost battle is gone";

    const auto stamina = Login::User->Inventory.Stamina();
    stamina->Dec(stamina->Quantity() - Bootstrap::Instance->LastLevelStartInfo().StaminaCost, false);
    driver.Tap("Result/Replay");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() != nullptr; }, "the level to start again");
    EXPECT_TRUE(Drive::FindVisible("NotEnough/Needed").empty());
}

// While the level is still ending the root ignores the way back, and the result must then stay to be tapped again.
TEST_F(RewardsOnScreen, TheWayBackFromTheResultHidesItOnlyWhenTheRootTakesIt)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.Tap("PauseButton");
    driver.Tap("PausePanel/Leave");
    driver.WaitFor("Result/Return");
    driver.Sleep(1);

    // Set by hand to hold the root in the busy state for as long as the first tap needs. The
    // second tap uses the same button, so it depends on the result having stayed open.
    Bootstrap::Instance->IsBusy = true;
    driver.Tap("Result/Return");
    driver.Sleep(1);
    EXPECT_TRUE(Bootstrap::Instance->GameStarted);
    Bootstrap::Instance->IsBusy = false;
    driver.Tap("Result/Return");
    driver.WaitFor("Level 1");
    EXPECT_FALSE(Bootstrap::Instance->GameStarted);
    EXPECT_TRUE(Drive::FindVisible("Result/Return").empty());
}

// Without a stamina item the replay shows no price and asks for energy; without a last level the result shows no tasks.
TEST_F(RewardsOnScreen, TheResultGetsByWithoutStaminaOrALastLevel)
{
    driver.Tap("Level 1");
    driver.Tap("Hangar/Launch");
    driver.Tap("PauseButton");
    driver.Tap("PausePanel/Leave");
    driver.WaitFor("Result/Replay");
    driver.Sleep(1);
    EXPECT_FALSE(Drive::FindVisible("Result/Replay/Price").empty());
    // Takes the whole entry out of the inventory, which is a different case from holding a
    // quantity of zero.
    Login::User->Inventory.RemoveEntry(Login::User->Inventory.Stamina()->Key());
    driver.Step();
    EXPECT_TRUE(Drive::FindVisible("Result/Replay/Price").empty());
    driver.Tap("Result/Replay");
    driver.WaitFor("NotEnough/Needed");
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.5f);

    const Engine::SceneObject& targets = driver.WaitFor("Result/Targets");
    // Counts the children that carry a task label and are active, so a label that is switched off
    // adds nothing. The container is looked up once and read again after the panel has closed and
    // reopened.
    const auto labels = [&] {
        int count = 0;
        for (int i = 0; i < targets.ChildCount(); ++i)
            count += targets.Child(i).Get<TaskLabel>() && targets.Child(i).IsActiveSelf();
        return count;
    };
    // Without tasks here, the zero at the end would prove nothing.
    ASSERT_GT(labels(), 0);
    driver.Tap("Result/Return");
    driver.WaitFor("Level 1");
    driver.Sleep(1);
    // Back on the map there is no last level, which is the condition that the rest of the test
    // relies on.
    ASSERT_EQ(Bootstrap::Instance->LastUsedLevelConfig(), nullptr);
    ResultPanel& result = *Engine::Assets::Load<ResultPanelRef>("refs/result").Panel();
    result.SetResult(GameResultType::Defeat, {true});
    result.SetVisible(true, {}, true);
    driver.Sleep(1);
    EXPECT_FALSE(Drive::FindVisible("Result/Replay").empty());
    EXPECT_EQ(labels(), 0);
}
}
