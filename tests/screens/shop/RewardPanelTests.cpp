#include "app/Bootstrap.h"
#include "engine/widgets/Layout.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "tests/app/RunningGame.h"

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

    // Hidden until the grid is shown.
    Engine::SceneObject& Cells() { return *driver.WaitFor("Reward/Continue").Parent()->Find("Cells"); }

    static std::vector<int> CellIndexes(const Engine::SceneObject& cells)
    {
        std::vector<int> indexes;
        for (int i = 0; i < cells.ChildCount(); ++i)
            indexes.push_back(cells.Child(i).Get<RewardGridDisplay>()->Index);
        return indexes;
    }
};

RewardInfo Coins(ExchangeType exchange = ExchangeType::None)
{
    return {.RewardType = RewardType::Currency,
            .RewardGuid = "currencies/coins",
            .OldAmount = 100,
            .NewAmount = 150,
            .ExchangeType = exchange};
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
        EXPECT_FALSE(shown.IsDone());

        driver.Tap("Reward/Continue");
        Await(std::move(shown));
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
}
