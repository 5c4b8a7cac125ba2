#pragma once

#include "model/meta/rewards/RewardInfo.h"
#include "model/meta/rewards/RewardReport.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "tests/app/RunningGame.h"

namespace Game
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

// Fifty coins on a hundred.
inline GameEngine::RewardInfo Coins(GameEngine::ExchangeType exchange = GameEngine::ExchangeType::None)
{
    return {.RewardType = GameEngine::RewardType::Currency,
            .RewardGuid = "currencies/coins",
            .OldAmount = 100,
            .NewAmount = 150,
            .ExchangeType = exchange};
}
}
