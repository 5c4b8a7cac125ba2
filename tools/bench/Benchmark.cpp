/*
 * Holds the list of benchmarks, runs work in forked children, and times and prints results.
 * Benchmarks add themselves while the program starts, so the list is complete before main reads
 * it.
 */
#include "tools/bench/Benchmark.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace Bench
{
Benchmark::Benchmark(std::vector<std::string> figures, void (*run)()) : Figures(std::move(figures)), Run(run)
{
    All().push_back(this);
}

std::vector<const Benchmark*>& Benchmark::All()
{
    // Created on first use, because the constants in other files may be constructed before
    // anything else in this one.
    static std::vector<const Benchmark*> all;
    return all;
}

void Report(std::string_view figure, double value, std::string_view unit)
{
    fmt::print("{} {:.6g} {}\n", figure, value, unit);
    // A child leaves through _Exit, which does not flush, so a line still in the buffer would be
    // lost when the output is a pipe.
    std::fflush(stdout);
}

void RunApart(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0)
    {
        try
        {
            work();
        }
        catch (const std::exception& error)
        {
            fmt::print(stderr, "{}\n", error.what());
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    // A status other than 0 covers both the exit code 1 from above and a child killed by a signal.
    if (int status = 0; child < 0 || waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error("A measurement failed");
}

double MedianMilliseconds(int calls, const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    call();
    std::vector<double> times(std::max(calls, 1));
    for (double& time : times)
    {
        const auto start = Clock::now();
        call();
        time = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::ranges::sort(times);
    // For an even number of calls this is the upper of the two middle values: index 25 of 50.
    return times[times.size() / 2];
}
}
