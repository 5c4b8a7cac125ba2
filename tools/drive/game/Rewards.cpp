#include "tools/drive/game/Rewards.h"

#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

namespace Drive
{
namespace
{
// A patient player waits half a second between taps and waits for Collect to be still; a hurried one taps on every
// frame, wherever Collect is at that moment.
void TapThroughRewards(Driver& driver, bool hurried)
{
    const int mostTaps = hurried ? 600 : 60;
    constexpr Engine::Vector2 Margin{4, 1000};

    driver.WaitFor("Reward/Backdrop");
    for (int taps = 0; !FindVisible("Reward/Backdrop").empty(); ++taps)
    {
        if (taps == mostTaps)
            throw std::runtime_error("the rewards do not end");
        if (const auto collect = FindVisible("Reward/Collect"); collect.empty())
            driver.TapAt(Margin);
        else if (hurried)
            driver.TapAt(ScreenPointOf(*collect.front()));
        else
            driver.Tap("Reward/Collect");
        if (!hurried)
            driver.Sleep(0.5f);
    }
}
}

void CollectRewards(Driver& driver)
{
    TapThroughRewards(driver, false);
}

void RushRewards(Driver& driver)
{
    TapThroughRewards(driver, true);
}
}
