#include "app/Bootstrap.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/LBSlotStateInfo.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/shop/boxes/LootBoxAnimItem.h"
#include "screens/shop/rewards/ResultPanel.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "screens/shop/rewards/RewardVisualModule.h"
#include "tests/app/RunningGame.h"
#include "tests/model/battle/LineCollector.h"
#include "tests/screens/shop/ClosedEarlyAds.h"
#include "ui/Refs.h"
#include "utility/Log.h"

namespace Game
{
using namespace GameEngine;

namespace
{
// A player who has just signed in, and a report shown to them through the shell.
class RewardsOnScreen : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        driver.Sleep(0.5f);
    }

    Engine::SceneObject& Part(std::string_view path) { return *driver.WaitFor("Reward/Continue").Parent()->Find(path); }
    // Hidden until the grid is shown.
    Engine::SceneObject& Cells() { return Part("Cells"); }

    static std::vector<int> CellIndexes(const Engine::SceneObject& cells)
    {
        std::vector<int> indexes;
        for (int i = 0; i < cells.ChildCount(); ++i)
            indexes.push_back(cells.Child(i).Get<RewardGridDisplay>()->Index);
        return indexes;
    }
};

// Keeps the error lines, for a test to compare word for word.
struct ErrorLines : Utility::ILogger
{
    void T(std::string_view, const void*) override {}
    void W(std::string_view, const void*) override {}
    void E(std::string_view message, const void*) override { Lines.emplace_back(message); }

    std::vector<std::string> Lines;
};

RewardInfo Coins(ExchangeType exchange = ExchangeType::None)
{
    return {.RewardType = RewardType::Currency,
            .RewardGuid = "currencies/coins",
            .OldAmount = 100,
            .NewAmount = 150,
            .ExchangeType = exchange};
}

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
}

// A card for each line that is shown, a tap after each; then the grid, whose cells are big while the limits hold them
// all, and small in one column more beyond that.
TEST_F(RewardsOnScreen, DealsTheCardsAndLaysOutTheGridByTheNumberOfLines)
{
    const auto before = ExchangeType::BeforeExchange;
    struct Case
    {
        std::vector<RewardInfo> lines;
        std::vector<int> cells; // empty: the show ends at its last card
        int columns;
        Engine::Vector2 cell;
    };
    const Engine::Vector2 big{200, 230}, small{156, 180};
    const std::vector<Case> cases{
        {{Coins()}, {}, 0, {}},
        // A line that was exchanged has no card, but the others keep their own indexes.
        {{Coins(), Coins(before), Coins()}, {0, 2}, 3, big},
        {std::vector(6, Coins()), {0, 1, 2, 3, 4, 5}, 3, big},
        {std::vector(7, Coins()), {0, 1, 2, 3, 4, 5, 6}, 4, small},
    };

    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.lines.size() << " lines");
        auto report = std::make_shared<RewardReport>();
        report->Rewards = test.lines;
        Bootstrap::Instance->RewardReport = report;
        Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

        driver.WaitFor("Reward/Card");
        Engine::SceneObject& cells = Cells();
        const Engine::SceneObject& tapHint = Part("TapHint");
        EXPECT_TRUE(tapHint.IsActiveSelf());
        const auto cards = std::ranges::count(test.lines, ExchangeType::None, &RewardInfo::ExchangeType);
        for (int dealt = 1; dealt <= cards; ++dealt)
        {
            driver.WaitFor("Reward/Card");
            driver.Tap("Reward/Continue");
            if (!test.cells.empty())
                driver.WaitUntil([&] { return cells.ChildCount() == dealt; }, "the card's cell");
        }
        if (test.cells.empty())
        {
            Await(std::move(shown));
            continue;
        }

        driver.WaitFor("Reward/Cells");
        const Engine::Grid& grid = *cells.Get<Engine::Grid>();
        EXPECT_EQ(CellIndexes(cells), test.cells);
        EXPECT_EQ(grid.Columns, test.columns);
        EXPECT_EQ(grid.Cell, test.cell);
        EXPECT_FALSE(tapHint.IsActiveSelf()) << "the grid waits for its tap without the hint";
        EXPECT_FALSE(shown.IsDone());

        driver.Tap("Reward/Continue");
        Await(std::move(shown));
    }
}

// A line that gives no card is named in the log and passed over, and the show goes on with the next one.
TEST_F(RewardsOnScreen, ALineWithoutACardIsLoggedAndPassedOver)
{
    driver.AllowError("Unsupported reward type");
    driver.AllowError("Reward not displayed");
    const auto errors = std::make_shared<ErrorLines>();
    Utility::Log::LOGGERS.push_back(errors);
    const std::shared_ptr<void> removeSink(nullptr, [&](void*) { std::erase(Utility::Log::LOGGERS, errors); });

    auto report = std::make_shared<RewardReport>();
    report->Rewards = {{.RewardType = RewardType::Multiple, .RewardGuid = "mixed"},
                       {.RewardType = RewardType::Currency, .RewardGuid = "currencies/gone"},
                       {.RewardType = RewardType::Lootbox, .RewardGuid = "boxes/gone"},
                       Coins()};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    driver.WaitFor("Reward/Card");
    EXPECT_THAT(errors->Lines, testing::ElementsAre("Unsupported reward type Multiple",
                                                    "Reward not displayed. Type: Multiple GUID: mixed",
                                                    "Reward not displayed. Type: Currency GUID: currencies/gone",
                                                    "Reward not displayed. Type: Lootbox GUID: boxes/gone"));

    driver.Tap("Reward/Continue");
    driver.WaitFor("Reward/Cells");
    EXPECT_EQ(CellIndexes(Cells()), std::vector{3});
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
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

// A second show while one runs shows nothing and ends at once, and the first goes on with its own report.
TEST_F(RewardsOnScreen, ASecondShowWhileOneRunsEndsAtOnce)
{
    std::vector<std::string> logged;
    Utility::Log::LOGGERS.push_back(std::make_shared<LineCollector>(logged));
    const struct Unhook
    {
        ~Unhook() { Utility::Log::LOGGERS.pop_back(); }
    } unhook;
    driver.AllowError("Show rewards already running");
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {Coins()};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    RewardPanel& panel = *driver.WaitFor("Reward/Card").GetInParents<RewardPanel>();
    auto other = std::make_shared<RewardReport>();
    other->Rewards = {Coins(), Coins()};
    EXPECT_TRUE(panel.ShowRewards(Login::User, other, {}).IsDone());
    EXPECT_EQ(std::ranges::count(logged, "Show rewards already running"), 1);
    EXPECT_EQ(&panel.GetRewardInfo(0), &report->Rewards[0]);

    driver.Tap("Reward/Continue");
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

// A fragments card counts towards the next upgrade of an owned item, or the build of one that is not; crossing that
// mark turns the bar complete and says so. A weapon's own card counts towards its upgrade and names its level.
TEST_F(RewardsOnScreen, ACardCountsTowardsTheUpgradeOrTheBuild)
{
    // Both weapons take fragments: 10 to build the lance, 4 to upgrade the cannon.
    Login::User->Inventory.AddCurrencyItem("fragments/flare-lance", 12, false, nullptr);
    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 5, false, nullptr);
    const struct
    {
        RewardInfo line;
        std::string kind, amount, bar;
        bool ready, readyAtOnce;
        std::string mark, level, total;
    } cases[] = {
        {{.RewardType = RewardType::Currency, .RewardGuid = "fragments/flare-lance", .OldAmount = 2, .NewAmount = 5},
         "Fragments",
         "×3",
         "5 / 10",
         false,
         false,
         "CanBuild",
         "",
         ""},
        {{.RewardType = RewardType::Currency, .RewardGuid = "fragments/flare-lance", .OldAmount = 8, .NewAmount = 12},
         "Fragments",
         "×4",
         "12 / 10",
         true,
         false,
         "CanBuild",
         "",
         ""},
        {{.RewardType = RewardType::Currency, .RewardGuid = "fragments/ember-cannon", .OldAmount = 2, .NewAmount = 5},
         "Fragments",
         "×3",
         "5 / 4",
         true,
         false,
         "CanUpgrade",
         "",
         ""},
        // Ready before the count: the mark is on from the start.
        {{.RewardType = RewardType::Currency, .RewardGuid = "fragments/ember-cannon", .OldAmount = 4, .NewAmount = 6},
         "Fragments",
         "×2",
         "6 / 4",
         true,
         true,
         "CanUpgrade",
         "",
         ""},
        {{.RewardType = RewardType::StaticItem, .RewardGuid = "weapons/ember-cannon", .OldAmount = 0, .NewAmount = 3},
         "New weapon",
         "3",
         "3 / 4",
         false,
         false,
         "",
         "Level 1",
         ""},
        {{.RewardType = RewardType::Currency, .RewardGuid = "currencies/coins", .OldAmount = 100, .NewAmount = 150},
         "Currency",
         "×50",
         "",
         false,
         false,
         "",
         "",
         "You have 150"},
        {{.RewardType = RewardType::Currency, .RewardGuid = "currencies/stamina", .OldAmount = 14, .NewAmount = 20},
         "",
         "×6",
         "",
         false,
         false,
         "",
         "",
         "You have 20"},
    };
    auto report = std::make_shared<RewardReport>();
    for (const auto& c : cases)
        report->Rewards.push_back(c.line);
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    const auto text = [](const std::string& target) {
        const auto found = Drive::FindVisible("Card/" + target);
        return found.empty() ? std::string() : Drive::TextWithin(*found.front());
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line.RewardGuid);
        driver.WaitFor("Reward/Card");
        driver.Step();
        EXPECT_EQ(!Drive::FindVisible("Card/Bar/Ready").empty(), c.readyAtOnce);
        driver.Sleep(1.5f);
        EXPECT_EQ(text("Kind"), c.kind);
        EXPECT_EQ(text("Picture/Amount"), c.amount);
        EXPECT_EQ(text("Bar/Progress"), c.bar);
        EXPECT_EQ(!Drive::FindVisible("Card/Bar/Ready").empty(), c.ready);
        for (const char* mark : {"CanUpgrade", "CanBuild"})
            EXPECT_EQ(!Drive::FindVisible(std::string("Card/") + mark).empty(), c.mark == mark) << mark;
        EXPECT_EQ(text("Level"), c.level);
        const bool total = !Drive::FindVisible("Card/Total").empty();
        EXPECT_EQ(total ? text("Total/Caption") + " " + text("Total/Balance") : "", c.total);
        // Only fragments show their mark beside the amount.
        EXPECT_EQ(!Drive::FindVisible("Card/Picture/FragmentMark").empty(), c.kind == "Fragments");
        driver.Tap("Reward/Continue");
        driver.Step();
    }
    driver.WaitFor("Reward/Cells");
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

namespace
{
std::string CardText(const std::string& target)
{
    const auto found = Drive::FindVisible(target);
    return found.empty() ? "(hidden)" : Drive::TextWithin(*found.front());
}
}

// A card says what kind of thing it gives: a currency, nothing for energy, a loot box, whose card counts nothing.
TEST_F(RewardsOnScreen, ACardNamesTheKindOfWhatItGives)
{
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::Currency, .RewardGuid = "currencies/coins", .OldAmount = 100, .NewAmount = 150},
        {.RewardType = RewardType::Currency, .RewardGuid = "currencies/stamina", .OldAmount = 5, .NewAmount = 11},
        {.RewardType = RewardType::Lootbox, .RewardGuid = "boxes/small", .OldAmount = 0, .NewAmount = 1}};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    std::vector<std::string> seen;
    for (int card = 0; card < 3; ++card)
    {
        driver.WaitFor("Reward/Card");
        driver.Sleep(0.1f);
        seen.push_back(CardText("Reward/Card/Name") + "|" + CardText("Reward/Card/Kind") + "|" +
                       CardText("Reward/Card/Picture/Amount") + "|" + CardText("Reward/Card/Total/Caption"));
        driver.Tap("Reward/Continue");
        driver.Sleep(0.1f);
    }
    EXPECT_THAT(seen, testing::ElementsAre("Coins|Currency|×50|You have", "Energy||×6|You have",
                                           "Supply Box|Loot box||(hidden)"));
}

// A currency's indicator takes the icon and the name of the currency's visual, even one without a picture, and leaves
// both alone for a currency that has no visual at all.
TEST_F(RewardsOnScreen, ACurrencyIndicatorShowsOnlyACurrencyThatHasAVisual)
{
    Engine::SceneObject& card = Engine::Template<>("shop/rewards/card").Instantiate();
    CurrencyIndicator& indicator = *card.Find("Total")->Get<CurrencyIndicator>();
    const auto& plain = Engine::Assets::LoadText<CurrencyVisualIdWrapper>("test/plain-currency",
                                                                          "{type: CurrencyVisualIdWrapper, Id: 9901}");
    const int coins = Engine::Assets::Load<CurrencyVisualIdWrapper>("visuals/currencies/coins").Id;
    const auto currency = [](int visualId) {
        auto prototype = std::make_shared<CurrencyPrototype>();
        prototype->VisualId = VisualId(visualId);
        return CurrencyItem(prototype);
    };

    indicator.SetData(currency(coins), "Coins");
    EXPECT_EQ(indicator.currencyName->Text, "Coins");
    EXPECT_TRUE(indicator.currencyImage->Sprite);

    indicator.SetData(currency(9902), "Nothing");
    EXPECT_EQ(indicator.currencyName->Text, "Coins");
    EXPECT_TRUE(indicator.currencyImage->Sprite);

    indicator.SetData(currency(plain.Id), "Plain");
    EXPECT_EQ(indicator.currencyName->Text, "Plain");
    EXPECT_FALSE(indicator.currencyImage->Sprite);

    indicator.currencyAmount->Text = "12";
    indicator.SetData(currency(coins), "Coins");
    indicator.ResetIndicator();
    EXPECT_FALSE(indicator.currencyImage->Sprite);
    EXPECT_EQ(indicator.currencyName->Text, "");
    EXPECT_EQ(indicator.currencyAmount->Text, "");
}

// A lost level offers a replay whose price turns red, frame by frame, while the stamina falls short of it, and a press
// then asks for energy over the result; a win shows only the way back, on the coloured plate. Hiding forgets the
// buttons and captions but not the pictures.
TEST_F(RewardsOnScreen, TheResultShowsTheWaysOutOfItsOutcome)
{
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
    ASSERT_GT(cost, 0);
    const Engine::Label& price = *driver.WaitFor("Result/Replay/Amount").Get<Engine::Label>();
    EXPECT_EQ(price.Text, std::to_string(cost));
    const Engine::Color enough = price.Color;
    const auto stamina = Login::User->Inventory.Stamina();
    stamina->Dec(stamina->Quantity() - (cost - 1), false);
    driver.Step();
    EXPECT_NE(price.Color, enough);
    driver.Tap("Result/Replay");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), std::to_string(cost) + "/20");
    driver.Tap("NotEnough/Close");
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
    result.SetVisible(true, {}, true);
    driver.Step();
    expectShown({"Accept", "Victory"}, false);
    expectShown({"VictoryEmblem", "Rays"}, true);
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

// A video closed before its end doubles nothing: the reason goes to the log, the server is not asked, and the line can
// still be doubled once the spinner has gone.
TEST_F(RunningGame, AVideoClosedBeforeItsEndDoublesNothing)
{
    const auto phone = OnAPhoneWhoseVideosCloseEarly(launcher);
    SignIn();
    driver.Sleep(0.5f);
    const auto errors = std::make_shared<ErrorLines>();
    Utility::Log::LOGGERS.push_back(errors);
    const struct Unhook
    {
        ~Unhook() { Utility::Log::LOGGERS.pop_back(); }
    } unhook;
    driver.AllowError("GetDoubleReward ads error");

    Engine::Task<> shown = ShowDoublableReport(driver);
    Engine::SceneObject& cells = driver.WaitFor("Reward/Cells");
    const auto views = Login::User->Inventory.GetValue<CurrencyItem>("currencies/ads");
    const int before = views->Quantity();

    driver.Tap("Doubling/Watch");
    driver.WaitUntil([&] { return !errors->Lines.empty(); }, "the video to end");
    driver.Sleep(0.5f);
    EXPECT_EQ(errors->Lines, std::vector<std::string>{"GetDoubleReward ads error "});
    EXPECT_EQ(views->Quantity(), before);
    EXPECT_EQ(cells.Child(0).Get<RewardGridDisplay>()->RewardInfo.DoubleState, DoubleState::CanDouble);
    driver.Tap("Reward/Collect");
    Await(std::move(shown));
}
}
