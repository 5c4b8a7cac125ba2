/*
 * Runs the benchmark that reports the figure given on the command line, or all of them when none
 * is given. Each runs in a child process of its own, and the first failure ends the whole run with
 * 1.
 */
#include "tools/bench/Benchmark.h"

#include <algorithm>
#include <iostream>

namespace
{
using Bench::Benchmark;

void PrintHelp()
{
    std::cout << "Usage: ionweave-bench [FIGURE]\nPrints one \"name value unit\" line per figure. The figures are:\n";
    for (const Benchmark* benchmark : Benchmark::All())
        for (const std::string& figure : benchmark->Figures)
            std::cout << "  " << figure << '\n';
}

void Run(const std::string& figure)
{
    // A copy, so that erasing leaves the registry whole. A benchmark runs as a unit: asking for
    // battle_draw_calls also prints the other two figures of its benchmark.
    std::vector<const Benchmark*> chosen = Benchmark::All();
    if (!figure.empty())
        std::erase_if(chosen, [&](const Benchmark* each) { return std::ranges::count(each->Figures, figure) == 0; });
    if (chosen.empty())
        throw std::runtime_error("There is no figure '" + figure + "'; --help lists them");
    for (const Benchmark* benchmark : chosen)
        Bench::RunApart(benchmark->Run);
}
}

int main(int count, char** arguments)
{
    try
    {
        if (count > 2)
            throw std::runtime_error("Give at most one figure; --help lists them");
        const std::string argument = count == 2 ? arguments[1] : "";
        if (argument == "--help")
            PrintHelp();
        else
            Run(argument);
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
