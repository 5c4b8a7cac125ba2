/*
 * Runs outside programs and spreads work over threads. Run ties a child's stderr to a pipe, reads
 * that to its end and only then reaps the child. In RunInParallel the threads draw job indices
 * from one shared counter, and what the jobs throw is gathered into a single message.
 */
#include "tools/bake/Processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace Bake
{
namespace
{
std::string ReadToEnd(int descriptor)
{
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, count);
    return text;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}
}

void Run(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    int ends[2];
    // Without O_CLOEXEC, a child spawned by another thread could inherit the write end and keep
    // ReadToEnd waiting until it exits too.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);

    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While we hold a write end ourselves, the read never ends. It comes before waitpid because a
    // child blocked on a full pipe would never exit.
    close(ends[1]);
    const std::string complaints = ReadToEnd(ends[0]);
    close(ends[0]);
    if (error)
        throw std::system_error(error, std::generic_category(), "cannot run " + command[0]);

    int status = 0;
    if (waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error(command[0] + " failed: " + FirstLine(complaints));
}

void RunInParallel(const std::vector<Job>& jobs)
{
    // Each job has its own slot, so no lock is needed and the report follows the order of the
    // jobs.
    std::vector<std::string> errors(jobs.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t index; (index = next++) < jobs.size();)
        {
            try
            {
                jobs[index].Work();
            }
            catch (const std::exception& error)
            {
                errors[index] = jobs[index].Source + ": " + error.what();
            }
        }
    };
    std::vector<std::jthread> threads;
    while (threads.size() < std::max(1u, std::thread::hardware_concurrency()))
        threads.emplace_back(work);
    // Destroying a jthread joins it, so the errors are complete from here on.
    threads.clear();

    std::string report;
    for (const std::string& error : errors)
        if (!error.empty())
            report += (report.empty() ? "" : "\n") + error;
    if (!report.empty())
        throw std::runtime_error(report);
}
}
