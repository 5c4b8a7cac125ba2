// How many battles of about a minute the bot plays on one core, thinking included. It decides how long balancing the
// campaign takes.
#include "tools/bench/Benchmark.h"
#include "tools/bot/Bot.h"
#include "tools/bot/SampleBattle.h"

namespace Bench
{
namespace
{
void MeasureWholeBattles()
{
    Bot::SampleBattle setup;
    setup.RefillWith("rrrrggggbbbbyyyyppppH");
    setup.AddShips(2, 40, 3).EchelonCount = 3;
    setup.AskForKills(6);

    int seed = 0;
    const double milliseconds = MedianMilliseconds(300, [&] { Bot::PlayBattle(setup, {.Seed = ++seed}); });
    Report("battles_per_second", 1000 / milliseconds, "battles/s");
}

const Benchmark WholeBattles({"battles_per_second"}, MeasureWholeBattles);
}
}
