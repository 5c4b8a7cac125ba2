// One step of a battle in which ten enemy ships fly and shoot, and nothing spawns or dies.
#include "tools/bench/Allocations.h"
#include "tools/bench/Benchmark.h"
#include "tools/bot/HeadlessBattle.h"
#include "tools/bot/SampleBattle.h"

namespace Bench
{
namespace
{
constexpr int StepsPerSample = 1000;

void MeasureStep()
{
    Bot::SampleBattle setup;
    // Too weak to end the battle before the measurement does.
    setup.AddShips(10, 100, 0.001f);
    Bot::HeadlessBattle battle(setup, 1);
    battle.Start();

    const auto sample = [&] {
        for (int step = 0; step < StepsPerSample; ++step)
            battle.Tick();
    };
    Report("step_ns", MedianMilliseconds(50, sample) * 1e6 / StepsPerSample, "ns");

    const std::size_t before = AllocationCount();
    sample();
    const auto allocations = static_cast<double>(AllocationCount() - before);
    Report("step_allocations", allocations / StepsPerSample, "allocations");
}

const Benchmark BattleStep({"step_ns", "step_allocations"}, MeasureStep);
}
}
