// How long the model takes to resolve a released path on a 7 x 9 board on which one piece in eleven is a bomb. The
// whole chain runs inside the pointer's callback, so the slow cases matter most.
#include "tools/bench/Benchmark.h"
#include "tools/bot/HeadlessBattle.h"
#include "tools/bot/PathFinder.h"
#include "tools/bot/SampleBattle.h"

#include <chrono>

namespace Bench
{
namespace
{
void MeasureMove()
{
    Bot::SampleBattle setup;
    setup.RefillWith("rrggbbyyppH");
    setup.AddShips(3, 1e9f, 0);
    Bot::HeadlessBattle battle(setup, 1);
    battle.Start();

    std::vector<double> microseconds(5000);
    for (double& time : microseconds)
    {
        battle.Tick();
        battle.Draw(Bot::FindGoodPath(*battle));
        const auto start = std::chrono::steady_clock::now();
        battle.Release();
        time = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    std::ranges::sort(microseconds);
    Report("move_p99_us", microseconds[microseconds.size() * 99 / 100], "us");
}

const Benchmark BattleMove({"move_p99_us"}, MeasureMove);
}
}
