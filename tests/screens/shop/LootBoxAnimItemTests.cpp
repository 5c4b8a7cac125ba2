#include "app/Bootstrap.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Widget.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/LBSlotStateInfo.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/shop/boxes/LootBoxAnimItem.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "tests/screens/shop/RewardsOnScreen.h"
#include "ui/Refs.h"

namespace Game
{
using namespace GameEngine;

// A tap ends the running opening animation in its final pose, and what was left of it does not play afterwards.
TEST_F(RewardsOnScreen, ATapEndsTheBoxAnimationInItsFinalPose)
{
    RewardPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/reward").GetPanel<RewardPanel>();
    Await(panel.SetVisible(true, {}, true));
    Engine::SceneObject& box = *panel.Owner().Find("Opening");
    LootBoxAnimItem& opening = *box.Get<LootBoxAnimItem>();
    const auto scale = [&](const char* part) { return box.Find(part)->LocalScale(); };
    const auto position = [&](const char* part) { return box.Find(part)->LocalPosition(); };

    opening.SwitchActive(true);
    // With nothing running there is nothing to end: the pose stays as it is.
    box.Get<Engine::AlphaGroup>()->Alpha = 0.25f;
    box.SetLocalScale(Engine::Vector3(2));
    opening.SetInstantState();
    EXPECT_EQ(box.Get<Engine::AlphaGroup>()->Alpha, 0.25f);
    EXPECT_EQ(box.LocalScale(), Engine::Vector3(2));
    EXPECT_EQ(box.LocalPosition(), Engine::Vector3(0));

    // Every step runs in game time: with the game stopped, the box stands where it is.
    Engine::Time::SetScale(0);
    const auto frozen = opening.BoxAnimMoveToActiveDownPosition();
    driver.Step();
    const float alpha = box.Get<Engine::AlphaGroup>()->Alpha;
    const Engine::Vector3 scaled = box.LocalScale();
    driver.Sleep(2);
    EXPECT_FALSE(frozen.IsDone());
    EXPECT_EQ(box.Get<Engine::AlphaGroup>()->Alpha, alpha);
    EXPECT_EQ(box.LocalScale(), scaled);
    EXPECT_EQ(box.LocalPosition(), Engine::Vector3(0));
    Engine::Time::SetScale(1);
    opening.SetInstantState();
    driver.Sleep(0.1f);
    ASSERT_TRUE(frozen.IsDone());
    opening.SwitchActive(false);
    opening.SwitchActive(true);

    const auto down = opening.BoxAnimMoveToActiveDownPosition();
    driver.Sleep(0.45f); // in the glow's move
    opening.SetInstantState();
    driver.Sleep(0.1f);
    ASSERT_TRUE(down.IsDone());
    EXPECT_EQ(box.LocalPosition(), Engine::Vector3(0, -390, 0));
    EXPECT_EQ(position("Glow"), Engine::Vector3(0, -50, 0));
    EXPECT_EQ(scale("Glow"), Engine::Vector3(1.7f, 0.8f, 1));
    EXPECT_TRUE(box.Find("Cards")->IsActiveSelf());
    EXPECT_EQ(scale("Cards"), Engine::Vector3(1)) << "the cards do not pop afterwards";

    const auto up = opening.BoxAnimMoveToActiveUpPosition();
    driver.Sleep(0.2f);
    opening.SetInstantState();
    driver.Sleep(0.1f);
    ASSERT_TRUE(up.IsDone());
    EXPECT_EQ(box.LocalPosition(), Engine::Vector3(0, 470, 0));
    EXPECT_EQ(position("Glow"), Engine::Vector3(0));
    EXPECT_EQ(scale("Glow"), Engine::Vector3(1));
    EXPECT_EQ(scale("BoxName"), Engine::Vector3(1));
    EXPECT_EQ(box.LocalScale(), Engine::Vector3(1)) << "the box does not bubble afterwards";
}

// A tap while the box moves puts it where that move ends; the card or the grid that follows still waits for a tap of
// its own.
TEST_F(RewardsOnScreen, ATapDuringTheBoxsMoveOnlyEndsTheMove)
{
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {Coins(), Coins()};
    Bootstrap::Instance->RewardReport = report;
    RewardSourceContext context{.resource = RewardSource::LootBox};
    context.boxInfo = LBSlotStateInfo::WithItem(
        std::make_shared<LootBoxItem>(Database::Get<LootBoxPrototype>("boxes/small"), nullptr), LBSlotState::Open, {},
        {});
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport(context);
    const Engine::SceneObject& box = driver.WaitFor("Reward/Opening");
    Engine::SceneObject& cells = Cells();

    driver.Sleep(0.5f); // past the pop, into the move down
    driver.Tap("Reward/Continue");
    EXPECT_EQ(box.LocalPosition().y, -390);
    EXPECT_TRUE(box.Find("Cards")->IsActiveSelf());
    for (int card = 1; card <= 2; ++card)
    {
        driver.Tap("Reward/Continue");
        driver.WaitUntil([&] { return cells.ChildCount() == card; }, "the card's cell");
    }

    driver.Sleep(0.1f); // the box rises over the grid
    driver.Tap("Reward/Continue");
    EXPECT_EQ(box.LocalPosition().y, 470);
    driver.Sleep(1);
    EXPECT_FALSE(shown.IsDone()) << "the grid waits for a tap of its own";
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

// Beside each card the box counts the lines still to come after it, a line that shows no card among them; it counts
// nothing while it comes down or goes back up.
TEST_F(RewardsOnScreen, TheBoxCountsTheLinesStillToComeAfterEachCard)
{
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {Coins(), Coins(), Coins(ExchangeType::BeforeExchange), Coins()};
    Bootstrap::Instance->RewardReport = report;
    RewardSourceContext context{.resource = RewardSource::LootBox};
    context.boxInfo = LBSlotStateInfo::WithItem(
        std::make_shared<LootBoxItem>(Database::Get<LootBoxPrototype>("boxes/small"), nullptr), LBSlotState::Open, {},
        {});
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport(context);
    const Engine::Label& left = *driver.WaitFor("Reward/Opening").Find("Cards/Left")->Get<Engine::Label>();
    driver.Step();
    EXPECT_EQ(left.Text, "") << "coming down";
    Engine::SceneObject& cells = Cells();

    for (const auto& [cell, still] : {std::pair{1, "3"}, {2, "2"}, {3, "0"}})
    {
        driver.WaitFor("Reward/Card");
        driver.Sleep(1.5f);
        EXPECT_EQ(left.Text, still) << "at card " << cell;
        driver.Tap("Reward/Continue");
        driver.WaitUntil([&] { return cells.ChildCount() == cell; }, "the card's cell");
    }
    driver.Step();
    EXPECT_EQ(left.Text, "") << "going up";
    driver.Sleep(1.5f);
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

// Only one opening plays at a time: the rise started while the box still comes down takes over, and a tap ends the
// rise, with nothing of the descent playing on after it.
TEST_F(RewardsOnScreen, AnAnimationStartedOverAnotherTakesOverAndATapEndsIt)
{
    RewardPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/reward").GetPanel<RewardPanel>();
    Await(panel.SetVisible(true, {}, true));
    Engine::SceneObject& box = *panel.Owner().Find("Opening");
    LootBoxAnimItem& opening = *box.Get<LootBoxAnimItem>();
    opening.SwitchActive(true);

    const auto down = opening.BoxAnimMoveToActiveDownPosition();
    driver.Sleep(0.1f); // in the pop
    const auto up = opening.BoxAnimMoveToActiveUpPosition();
    driver.Sleep(0.1f);
    opening.SetInstantState();
    driver.Sleep(2);
    ASSERT_TRUE(down.IsDone() && up.IsDone());
    EXPECT_EQ(box.LocalPosition(), Engine::Vector3(0, 470, 0));
    EXPECT_FALSE(box.Find("Cards")->IsActiveSelf());
    EXPECT_EQ(box.Find("BoxName")->LocalScale(), Engine::Vector3(1));
}
}
