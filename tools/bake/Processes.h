#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Bake
{
// Runs a program, without a shell, and waits for it. If it fails, what it printed is thrown.
void Run(const std::vector<std::string>& command);

struct Job
{
    std::string Source; // named in front of an error
    std::function<void()> Work;
};

// Does the jobs on all cores. One failure does not stop the others: all are thrown together, one to a line.
void RunInParallel(const std::vector<Job>& jobs);
}
