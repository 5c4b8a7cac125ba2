#include "app/Bootstrap.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "screens/shop/rewards/RewardVisualModule.h"
#include "tests/screens/shop/RewardsOnScreen.h"
#include "tests/utility/ErrorLines.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/Refs.h"
#include "utility/Errors.h"

#include <limits>

namespace Game
{
using namespace GameEngine;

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
    driver.AllowError("Unsupported reward");
    driver.AllowError("Reward not displayed");
    const Utility::ErrorLines errors;
    // The player's items that are neither ships nor weapons have no card.
    std::shared_ptr<StaticItem> other;
    for (const auto& item : Login::User->Inventory.StaticItems())
        if (!other && !std::dynamic_pointer_cast<ShipItem>(item) && !std::dynamic_pointer_cast<WeaponItem>(item))
            other = item;
    ASSERT_NE(other, nullptr);
    const std::string otherGuid = other->Key();

    auto report = std::make_shared<RewardReport>();
    report->Rewards = {{.RewardType = RewardType::Multiple, .RewardGuid = "mixed"},
                       {.RewardType = RewardType::Currency, .RewardGuid = "currencies/gone"},
                       {.RewardType = RewardType::Lootbox, .RewardGuid = "boxes/gone"},
                       {.RewardType = RewardType::StaticItem, .RewardGuid = "weapons/gone"},
                       {.RewardType = RewardType::StaticItem, .RewardGuid = otherGuid},
                       Coins()};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    driver.WaitFor("Reward/Card");
    EXPECT_THAT(errors.Lines, testing::ElementsAre("Unsupported reward type Multiple",
                                                   "Reward not displayed. Type: Multiple GUID: mixed",
                                                   "Reward not displayed. Type: Currency GUID: currencies/gone",
                                                   "Reward not displayed. Type: Lootbox GUID: boxes/gone",
                                                   "Reward not displayed. Type: StaticItem GUID: weapons/gone",
                                                   "Unsupported reward item type " + other->SubType(),
                                                   "Reward not displayed. Type: StaticItem GUID: " + otherGuid));

    driver.Tap("Reward/Continue");
    driver.WaitFor("Reward/Cells");
    EXPECT_EQ(CellIndexes(Cells()), std::vector{5});
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

// A second show while one runs shows nothing and ends at once, and the first goes on with its own report.
TEST_F(RewardsOnScreen, ASecondShowWhileOneRunsEndsAtOnce)
{
    const Utility::ErrorLines errors;
    driver.AllowError("Show rewards already running");
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {Coins()};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    RewardPanel& panel = *driver.WaitFor("Reward/Card").GetInParents<RewardPanel>();
    auto other = std::make_shared<RewardReport>();
    other->Rewards = {Coins(), Coins()};
    EXPECT_TRUE(panel.ShowRewards(Login::User, other, {}).IsDone());
    EXPECT_EQ(std::ranges::count(errors.Lines, "Show rewards already running"), 1);
    EXPECT_EQ(&panel.GetRewardInfo(0), &report->Rewards[0]);

    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

// A show that fails does not leave the screen thinking it still runs: the next report is shown as usual.
TEST_F(RewardsOnScreen, AShowThatFailsDoesNotHoldUpTheNext)
{
    RewardPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/reward").GetPanel<RewardPanel>();
    EXPECT_THROW(panel.ShowRewards(Login::User, nullptr, {}).Result(), Utility::NullReferenceException);

    auto report = std::make_shared<RewardReport>();
    report->Rewards = {Coins()};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();
    driver.WaitFor("Reward/Card");
    EXPECT_EQ(&panel.GetRewardInfo(0), &report->Rewards[0]);
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

// A fragments card counts towards the next upgrade of an owned item, or the build of one that is not; crossing that
// mark turns the bar complete and says so. A weapon's own card counts towards its upgrade and names its level.
TEST_F(RewardsOnScreen, ACardCountsTowardsTheUpgradeOrTheBuild)
{
    // Both weapons take fragments: 10 to build the lance, 4 to upgrade the cannon.
    Login::User->Inventory.AddCurrencyItem("fragments/flare-lance", 12, false, nullptr);
    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 5, false, nullptr);
    // A ship's first upgrade takes 10 blueprints.
    Login::User->Inventory.AddStaticItem("ships/bastion", nullptr);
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
        // Exactly up to the mark.
        {{.RewardType = RewardType::Currency, .RewardGuid = "fragments/ember-cannon", .OldAmount = 1, .NewAmount = 4},
         "Fragments",
         "×3",
         "4 / 4",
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
        {{.RewardType = RewardType::StaticItem, .RewardGuid = "weapons/ember-cannon", .OldAmount = 1, .NewAmount = 4},
         "New weapon",
         "3",
         "4 / 4",
         true,
         false,
         "",
         "Level 1",
         ""},
        {{.RewardType = RewardType::StaticItem, .RewardGuid = "ships/bastion", .OldAmount = 0, .NewAmount = 1},
         "New ship",
         "1",
         "1 / 10",
         false,
         false,
         "",
         "",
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
        // A line that takes some away shows the loss and counts down to it.
        {{.RewardType = RewardType::Currency, .RewardGuid = "currencies/coins", .OldAmount = 150, .NewAmount = 100},
         "Currency",
         "×-50",
         "",
         false,
         false,
         "",
         "",
         "You have 100"},
        // A gain wider than the amounts themselves is still shown whole.
        {{.RewardType = RewardType::Currency,
          .RewardGuid = "currencies/coins",
          .OldAmount = std::numeric_limits<int>::min(),
          .NewAmount = std::numeric_limits<int>::max()},
         "Currency",
         "×4294967295",
         "",
         false,
         false,
         "",
         "",
         "You have 2147483647"},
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

// Fragments of something the game does not know have no picture and nothing to count towards: the bar is full and
// shows the plain count.
TEST_F(RewardsOnScreen, FragmentsOfNothingKnownShowAFullBarAndThePlainCount)
{
    CurrencyPrototype& fragments = *Database::Get<CurrencyPrototype>("fragments/flare-lance");
    const auto kept = fragments.FragmentsFor;
    fragments.FragmentsFor = "weapons/none";
    const std::shared_ptr<void> restore(nullptr, [&](void*) { fragments.FragmentsFor = kept; });
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::Currency, .RewardGuid = "fragments/flare-lance", .OldAmount = 2, .NewAmount = 5}};
    Login::User->Inventory.AddCurrencyItem("fragments/flare-lance", 5, false, nullptr);
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    const Engine::SceneObject& card = driver.WaitFor("Reward/Card");
    driver.Sleep(1.5f);
    EXPECT_EQ(ShownText("Card/Bar/Progress"), "5");
    EXPECT_EQ(card.Find("Bar")->Get<UIEntityProgressBar>()->ProgressFillImage->Fill, 1);
    EXPECT_FALSE(card.Find("Main")->Get<Engine::Image>()->IsEnabled());
    EXPECT_TRUE(Drive::FindVisible("Card/CanBuild").empty() && Drive::FindVisible("Card/CanUpgrade").empty());
    EXPECT_TRUE(Drive::FindVisible("Card/Bar/Ready").empty());
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}

// A weapon at its highest level has nothing left to count towards: its bar is full from the start, shows the plain
// count and never turns ready.
TEST_F(RewardsOnScreen, AWeaponAtItsHighestLevelShowsAFullBarAndThePlainCount)
{
    const auto weapon = Login::User->Inventory.GetValue<WeaponItem>("weapons/ember-cannon");
    ASSERT_NE(weapon, nullptr);
    while (!weapon->IsMaxLevel())
        ++weapon->Level;
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::StaticItem, .RewardGuid = "weapons/ember-cannon", .OldAmount = 2, .NewAmount = 5}};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    const Engine::SceneObject& card = driver.WaitFor("Reward/Card");
    const Engine::Image& fill = *card.Find("Bar")->Get<UIEntityProgressBar>()->ProgressFillImage;
    driver.Step();
    EXPECT_EQ(fill.Fill, 1);
    driver.Sleep(1.5f);
    EXPECT_EQ(ShownText("Card/Bar/Progress"), "5");
    EXPECT_EQ(fill.Fill, 1);
    EXPECT_TRUE(Drive::FindVisible("Card/Bar/Ready").empty());
    EXPECT_EQ(ShownText("Card/Level"), "Level " + std::to_string(weapon->DisplayLevel()));
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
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
        seen.push_back(ShownText("Reward/Card/Name") + "|" + ShownText("Reward/Card/Kind") + "|" +
                       ShownText("Reward/Card/Picture/Amount") + "|" + ShownText("Reward/Card/Total/Caption"));
        driver.Tap("Reward/Continue");
        driver.Sleep(0.1f);
    }
    EXPECT_THAT(seen, testing::ElementsAre("Coins|Currency|×50|You have", "Energy||×6|You have",
                                           "Parts Box|Loot box||(hidden)"));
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

// A count that crosses its mark fills the bar first; only then does the fill turn to the complete colour, over a fifth
// of a second, and only after that does the ready mark come on. A bar that was full before the count has nothing to
// complete: it keeps its colour.
TEST_F(RewardsOnScreen, ABarCompletesOnlyOnceItIsFull)
{
    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 7, false, nullptr);
    auto report = std::make_shared<RewardReport>();
    report->Rewards = {
        {.RewardType = RewardType::Currency, .RewardGuid = "fragments/ember-cannon", .OldAmount = 2, .NewAmount = 5},
        {.RewardType = RewardType::Currency, .RewardGuid = "fragments/ember-cannon", .OldAmount = 5, .NewAmount = 7}};
    Bootstrap::Instance->RewardReport = report;
    Engine::Task<> shown = Bootstrap::Instance->ShowRewardReport();

    // The card fills its bar in 0.8 s.
    const Engine::SceneObject& card = driver.WaitFor("Reward/Card");
    const Engine::Image& fill = *card.Find("Bar")->Get<UIEntityProgressBar>()->ProgressFillImage;
    const auto ready = [] { return !Drive::FindVisible("Card/Bar/Ready").empty(); };

    driver.Sleep(0.7f);
    EXPECT_LT(fill.Fill, 1);
    const Engine::Color filling = fill.Color;
    EXPECT_FALSE(ready());
    driver.Sleep(0.2f);
    EXPECT_EQ(fill.Fill, 1);
    const Engine::Color turning = fill.Color;
    EXPECT_NE(turning, filling);
    EXPECT_FALSE(ready()) << "while the colour turns";
    driver.Sleep(0.15f);
    EXPECT_TRUE(ready());
    const Engine::Color complete = fill.Color;
    EXPECT_NE(complete, turning);
    driver.Sleep(0.2f);
    EXPECT_EQ(fill.Color, complete) << "the complete colour stays";

    driver.Tap("Reward/Continue");
    driver.Step();
    driver.Step();
    const Engine::SceneObject& full = driver.WaitFor("Reward/Card");
    EXPECT_TRUE(ready());
    driver.Sleep(1.2f);
    ASSERT_EQ(ShownText("Card/Bar/Progress"), "7 / 4");
    EXPECT_EQ(full.Find("Bar")->Get<UIEntityProgressBar>()->ProgressFillImage->Color, filling);
    driver.Tap("Reward/Continue");
    driver.WaitFor("Reward/Cells");
    driver.Tap("Reward/Continue");
    Await(std::move(shown));
}
}
