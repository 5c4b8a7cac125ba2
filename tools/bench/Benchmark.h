#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Bench
{
// One measurement and the figures that it reports. Each file in this folder defines one as a constant, which is all
// that it takes to be run.
struct Benchmark
{
    Benchmark(std::vector<std::string> figures, void (*run)());

    static std::vector<const Benchmark*>& All();

    std::vector<std::string> Figures;
    void (*Run)();
};

void Report(std::string_view figure, double value, std::string_view unit);

// Runs it in a child process and waits, so that it meets nothing that other work has loaded, warmed or left behind.
// The caller must have no other threads.
void RunApart(const std::function<void()>& work);

// The median time of that many calls. One more goes first, untimed, to fill the caches.
double MedianMilliseconds(int calls, const std::function<void()>& call);
}
