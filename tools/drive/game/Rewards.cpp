#include "tools/drive/game/Rewards.h"

#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

namespace Drive
{
void CollectRewards(Driver& driver)
{
    constexpr int MostTaps = 60;
    constexpr Engine::Vector2 Margin{4, 1000};

    driver.WaitFor("Reward/Backdrop");
    for (int taps = 0; !FindVisible("Reward/Backdrop").empty(); ++taps)
    {
        if (taps == MostTaps)
            throw std::runtime_error("the rewards do not end");
        if (FindVisible("Reward/Collect").empty())
            driver.TapAt(Margin);
        else
            driver.Tap("Reward/Collect");
        driver.Sleep(0.5f);
    }
}

void RushRewards(Driver& driver)
{
    constexpr int MostTaps = 600;
    constexpr Engine::Vector2 Margin{4, 1000};

    driver.WaitFor("Reward/Backdrop");
    for (int taps = 0; !FindVisible("Reward/Backdrop").empty(); ++taps)
    {
        if (taps == MostTaps)
            throw std::runtime_error("the rewards do not end");
        if (const auto collect = FindVisible("Reward/Collect"); !collect.empty())
            driver.TapAt(ScreenPointOf(*collect.front()));
        else
            driver.TapAt(Margin);
    }
}
}
