#include "app/Bootstrap.h"
#include "app/services/Metrics.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "server/store/Store.h"
#include "tests/app/RunningGame.h"
#include "tests/screens/shop/ClosedEarlyAds.h"
#include "tests/screens/shop/RewardsOnScreen.h"
#include "tests/utility/ErrorLines.h"
#include "tools/drive/game/Wins.h"

namespace Game
{
using namespace GameEngine;

namespace
{
// Shows a report of two lines, the first of them doublable, and taps through its cards to the grid.
Engine::Task<> ShowDoublableReport(Drive::Driver& driver)
{
    auto report = std::make_shared<RewardReport>();
    RewardInfo line = Coins();
    line.DoubleState = DoubleState::CanDouble;
    report->Rewards = {line, Coins()};
    report->HaveDouble = true;
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    for (int card = 0; card < 2; ++card)
    {
        driver.WaitFor("Reward/Card");
        driver.Tap("Reward/Continue");
    }
    driver.WaitFor("Reward/Cells");
    driver.Sleep(0.2f);
    return shown;
}

// The analytics events sent from now on, each with the context it names.
std::shared_ptr<std::vector<std::string>> SentEvents()
{
    struct Lines : Metrics::IEventLogger
    {
        void Init(const std::string&) override {}
        void SendEvent(const std::string& eventName, const Metrics::Values& eventValues) override
        {
            std::string line = eventName;
            for (const auto& [key, value] : eventValues)
                if (key == "action_context")
                    line += " " + value;
            Sent->push_back(line);
        }
        std::shared_ptr<std::vector<std::string>> Sent = std::make_shared<std::vector<std::string>>();
    };
    const auto lines = std::make_shared<Lines>();
    Metrics::Instance->_eventLoggers.push_back(lines);
    return lines->Sent;
}
}

// A single line that may be doubled still gets its cell, for the watch button to double; only the collect button ends
// the show.
TEST_F(RewardsOnScreen, ASingleDoublableLineGetsACellAndWaitsForCollect)
{
    auto report = std::make_shared<RewardReport>();
    RewardInfo line = Coins();
    line.DoubleState = DoubleState::CanDouble;
    report->Rewards = {line};
    report->HaveDouble = true;
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    driver.WaitFor("Reward/Card");
    driver.Tap("Reward/Continue");
    Engine::SceneObject& cells = driver.WaitFor("Reward/Cells");
    driver.Sleep(0.5f);
    EXPECT_EQ(CellIndexes(cells), std::vector{0});
    EXPECT_EQ(cells.Child(0).Get<RewardGridDisplay>()->RewardInfo.DoubleState, DoubleState::CanDouble);
    EXPECT_FALSE(shown.IsDone());

    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}

// With ad views left, the start of a show makes the watch button usable only when some line can be doubled; otherwise
// it keeps the state that the last show left it in.
TEST_F(RewardsOnScreen, TheWatchButtonIsEnabledAtTheStartOnlyWhenALineCanBeDoubled)
{
    for (const DoubleState state : {DoubleState::CanDouble, DoubleState::NotAvailable})
    {
        SCOPED_TRACE(static_cast<int>(state));
        RewardInfo line = Coins();
        line.DoubleState = state;
        const auto show = [&] {
            auto report = std::make_shared<RewardReport>();
            report->Rewards = {line, Coins()};
            Bootstrap::Instance->RewardReport = report;
            return Bootstrap::Instance->ShowRewardReport();
        };
        const auto finish = [&](Engine::Task<> shown) {
            for (int card = 0; card < 2; ++card)
                driver.Tap("Reward/Continue");
            // Beside the cells, one of which may cover the middle.
            driver.WaitFor("Reward/Cells");
            driver.TapAt({20, 20});
            Await(std::move(shown));
        };

        Engine::Task<> shown = show();
        driver.WaitFor("Reward/Card");
        Engine::SceneObject& watch = Part("Doubling/Watch");
        watch.Get<Engine::Button>()->SetInteractable(false);
        watch.Get<Engine::AlphaGroup>()->Alpha = 0.25f;
        finish(std::move(shown));

        shown = show();
        driver.WaitFor("Reward/Card");
        const bool enabled = state == DoubleState::CanDouble;
        EXPECT_EQ(watch.Get<Engine::Button>()->Interactable(), enabled);
        EXPECT_EQ(watch.Get<Engine::AlphaGroup>()->Alpha, enabled ? 1.0f : 0.25f);
        finish(std::move(shown));
    }
}

// Without ad views the doubling waits: the watch button is off, the timer counts down to the next view and no cell
// offers itself. When the view comes back, the hint and the buttons return with it; one view is enough.
TEST_F(RewardsOnScreen, WithoutAdViewsTheDoublingWaitsForTheNextView)
{
    const auto views = Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads");
    const auto show = [&](int left) {
        views->Dec(views->Quantity() - left, false);
        return ShowDoublableReport(driver);
    };
    const auto on = [&](std::string_view part) { return Part(part).IsActiveSelf(); };
    const auto offers = [&] {
        const Engine::SceneObject& watch = Part("Doubling/Watch");
        return std::tuple(watch.Get<Engine::Button>()->Interactable(), watch.Get<Engine::AlphaGroup>()->Alpha,
                          on("Doubling/DoubleHint"), on("Doubling/TimerHint"), on("Doubling/Timer"),
                          Cells().Child(0).Find("CanDouble")->IsActiveSelf());
    };
    const auto ready = std::tuple(true, 1.0f, true, false, false, true);

    Engine::Task<> shown = show(1);
    EXPECT_EQ(offers(), ready);
    driver.Tap("Reward/Collect");
    Await(std::move(shown));

    shown = show(0);
    ASSERT_NE(views->Timer(), Utility::TimeSpan::Zero());
    EXPECT_EQ(offers(), std::tuple(false, 0.4f, false, true, true, false));
    EXPECT_THAT(Part("Doubling/Timer").Get<Engine::Label>()->Text, testing::StartsWith("<mspace=20>"));
    launcher.Pass(views->Timer() + Utility::TimeSpan::FromSeconds(1));
    driver.Sleep(0.2f);
    EXPECT_EQ(offers(), ready);
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}

// A doublable cell doubles itself when tapped: the server confirms it, the player has the reward twice over for one ad
// view, and the cell trades its offer for the doubled mark.
TEST_F(RewardsOnScreen, TappingADoublableCellDoublesIt)
{
    for (const char* level : {"lane-1", "lane-2", "lane-3"})
        Drive::Win(driver, level);
    const auto report = Login::User->DoubleRewardrReport;
    ASSERT_TRUE(report && report->HaveDouble);
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    for (std::size_t card = 0; card < report->Rewards.size(); ++card)
        driver.Tap("Reward/Continue");
    driver.WaitFor("Reward/Cells");
    driver.Sleep(0.2f);

    ASSERT_EQ(Drive::FindVisible("Reward/Cells/CanDouble").size(), 1u);
    const RewardGridDisplay& cell =
        *Drive::FindVisible("Reward/Cells/CanDouble")[0]->Parent()->Get<RewardGridDisplay>();
    const RewardInfo offered = cell.RewardInfo;
    const auto views = [] { return Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads")->Quantity(); };
    const auto amount = [&] { return Login::User->Inventory.GetValue<CurrencyItem>(offered.RewardGuid)->Quantity(); };
    const int viewsBefore = views(), amountBefore = amount();

    driver.Tap("Reward/Cells/CanDouble");
    driver.WaitUntil([&] { return cell.RewardInfo.DoubleState == DoubleState::Doubled; }, "the doubling");
    driver.Sleep(0.2f);
    EXPECT_EQ(amount() - amountBefore, offered.NewAmount - offered.OldAmount);
    EXPECT_EQ(views(), viewsBefore - 1);
    EXPECT_TRUE(Drive::FindVisible("Reward/Cells/CanDouble").empty());
    EXPECT_TRUE(cell.Owner().Find("Picture/Doubled")->Get<Engine::Image>()->IsEnabled());
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}

// After a doubling, the watch button doubles the next line that still may be, in the report's order; a line that was
// doubled keeps its mark and offers nothing more.
TEST_F(RewardsOnScreen, TheWatchButtonDoublesTheLinesOneAfterAnother)
{
    // The server doubles only the lines of its own report, so the report is put there.
    const std::string account = *Login::Account()->Id;
    Server::Store store(launcher.Environment.DataFolder / "server");
    const auto user = SerializationUtils::DeserializeObject<User>(*store.Profiles().FindProfile(account));
    RewardInfo doublable = Coins();
    doublable.DoubleState = DoubleState::CanDouble;
    user->DoubleRewardrReport = std::make_shared<RewardReport>();
    user->DoubleRewardrReport->Rewards = {Coins(), doublable, Coins(), doublable};
    user->DoubleRewardrReport->HaveDouble = true;
    store.Profiles().SaveProfile(account, SerializationUtils::SerializeObject(*user));
    launcher.Relaunch();
    WaitForTheMap();
    driver.Sleep(0.5f);
    ASSERT_NE(Login::User->DoubleRewardrReport, nullptr);

    Bootstrap::Instance->RewardReport = Login::User->DoubleRewardrReport;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    for (int card = 0; card < 4; ++card)
    {
        driver.WaitFor("Reward/Card");
        driver.Tap("Reward/Continue");
    }
    driver.WaitFor("Reward/Cells");
    driver.Sleep(0.2f);
    const Engine::SceneObject& cells = Cells();
    const auto states = [&] {
        std::vector<DoubleState> all;
        for (int i = 0; i < cells.ChildCount(); ++i)
            all.push_back(cells.Child(i).Get<RewardGridDisplay>()->RewardInfo.DoubleState);
        return all;
    };
    const Engine::Button& watch = *Part("Doubling/Watch").Get<Engine::Button>();
    using enum DoubleState;

    driver.Tap("Doubling/Watch");
    driver.WaitUntil([&] { return states()[1] == Doubled; }, "the first doubling");
    driver.Sleep(0.2f);
    EXPECT_EQ(states(), std::vector({NotAvailable, Doubled, NotAvailable, CanDouble}));
    EXPECT_TRUE(watch.Interactable()) << "a line is left to double";
    EXPECT_FALSE(cells.Child(1).Find("CanDouble")->IsActiveSelf());
    EXPECT_TRUE(cells.Child(1).Find("Picture/Doubled")->Get<Engine::Image>()->IsEnabled());
    EXPECT_TRUE(cells.Child(3).Find("CanDouble")->IsActiveSelf());

    driver.Tap("Doubling/Watch");
    driver.WaitUntil([&] { return states()[3] == Doubled; }, "the second doubling");
    driver.Sleep(0.2f);
    EXPECT_EQ(states(), std::vector({NotAvailable, Doubled, NotAvailable, Doubled}));
    EXPECT_FALSE(watch.Interactable()) << "nothing is left to double";
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}

// The server doubles only the lines of its own last report; a refusal is logged with its reason, the cells stay as they
// were, and the spinner goes, so that the show can still be collected.
TEST_F(RewardsOnScreen, ADoublingThatTheServerRefusesChangesNothing)
{
    const Utility::ErrorLines errors;
    driver.AllowError("Double reward");
    Engine::Task<> shown = ShowDoublableReport(driver);
    Engine::SceneObject& cells = Cells();
    // What the game last heard of an earlier doubling is not this show's report.
    auto earlier = std::make_shared<RewardReport>();
    earlier->Rewards = {Coins(), Coins()};
    earlier->Rewards[0].DoubleState = DoubleState::Doubled;
    Login::User->DoubleRewardrReport = earlier;
    const auto events = SentEvents();

    driver.Tap("Doubling/Watch");
    driver.WaitUntil([&] { return !errors.Lines.empty(); }, "the answer");
    driver.Sleep(0.5f);
    EXPECT_THAT(errors.Lines, testing::ElementsAre(testing::StartsWith("Double reward: ")));
    EXPECT_THAT(*events, testing::ElementsAre("watch_ad DoubleReward")) << "the video was watched all the same";
    EXPECT_EQ(cells.Child(0).Get<RewardGridDisplay>()->RewardInfo.DoubleState, DoubleState::CanDouble);
    EXPECT_TRUE(Cells().Child(0).Find("CanDouble")->IsActiveSelf());
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}

// Without the currency that pays for doublings, nothing offers one, and the show still ends with collect.
TEST_F(RewardsOnScreen, WithoutTheAdCurrencyNothingOffersADoubling)
{
    Login::User->Inventory.RemoveEntry("currencies/ads");
    Engine::Task<> shown = ShowDoublableReport(driver);
    EXPECT_FALSE(Cells().Child(0).Find("CanDouble")->IsActiveSelf());
    EXPECT_FALSE(Part("Doubling/Watch").Get<Engine::Button>()->Interactable());
    EXPECT_FALSE(Part("Doubling/DoubleHint").IsActiveSelf());
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}

// Once the player has collected, no doubling starts any more: no video, no request.
TEST_F(RewardsOnScreen, NoDoublingStartsAfterCollect)
{
    const Utility::ErrorLines errors;
    Engine::Task<> shown = ShowDoublableReport(driver);
    RewardPanel& panel = *Cells().GetInParents<RewardPanel>();
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
    const auto views = Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads");
    const int before = views->Quantity();

    panel.GetDoubleReward(0, {});
    driver.Sleep(1);
    EXPECT_TRUE(errors.Lines.empty());
    EXPECT_EQ(Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads")->Quantity(), before);
}

// A video closed before its end doubles nothing: the reason goes to the log, the server is not asked, and the line can
// still be doubled once the spinner has gone.
TEST_F(RunningGame, AVideoClosedBeforeItsEndDoublesNothing)
{
    const auto phone = OnAPhoneWhoseVideosCloseEarly(launcher);
    SignIn();
    driver.Sleep(0.5f);
    const Utility::ErrorLines errors;
    driver.AllowError("GetDoubleReward ads error");

    Engine::Task<> shown = ShowDoublableReport(driver);
    Engine::SceneObject& cells = driver.WaitFor("Reward/Cells");
    const auto views = Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads");
    const int before = views->Quantity();
    const auto events = SentEvents();

    driver.Tap("Doubling/Watch");
    driver.WaitUntil([&] { return !errors.Lines.empty(); }, "the video to end");
    driver.Sleep(0.5f);
    EXPECT_EQ(errors.Lines, std::vector<std::string>{"GetDoubleReward ads error "});
    EXPECT_THAT(*events, testing::IsEmpty());
    EXPECT_EQ(views->Quantity(), before);
    EXPECT_EQ(cells.Child(0).Get<RewardGridDisplay>()->RewardInfo.DoubleState, DoubleState::CanDouble);
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}
}
