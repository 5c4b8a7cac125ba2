/*
 * Runs a second program as a child process and turns each line that it prints into a problem in
 * the report. Run collects the child's standard output through a pipe and then its exit code; the
 * caller splits the text and judges the code. The child's error stream is not captured and goes
 * wherever this program's own goes.
 */
#include "tools/tool/GameClassCheck.h"

#include "data-assets/checks/ContentReport.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Tool
{
namespace
{
namespace fs = std::filesystem;

struct Finished
{
    int Status = -1;
    std::string Output;
};

Finished Run(const fs::path& program, std::vector<std::string> words)
{
    // These point into words, which must stay alive and unchanged until execv; the list has to end
    // with a null.
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // Under a caller that ignores SIGCHLD the child would be reaped unseen, and whatever became of it read as success.
    std::signal(SIGCHLD, SIG_DFL);
    int ends[2];
    // Both ends close by themselves when the new program starts. The copy that dup2 makes on
    // standard output does not inherit the flag and stays open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot start " + program.string());
    const pid_t child = fork();
    if (child == 0)
    {
        if (dup2(ends[1], STDOUT_FILENO) >= 0)
            execv(program.c_str(), arguments.data());
        // Reached only if the program could not be started. _exit leaves the parent's copied
        // stream buffers unflushed, and 127 is neither of the codes that the caller accepts.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(ends[1]);

    Finished finished;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) != 0;)
        if (got > 0)
            finished.Output.append(buffer, std::size_t(got));
        else if (errno != EINTR)
            break;
    close(ends[0]);

    int status = 0;
    pid_t waited = -1;
    while (child > 0 && (waited = waitpid(child, &status, 0)) < 0 && errno == EINTR)
        ;
    finished.Status = waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}
}

void CheckWithTheGamesClasses(Game::ContentReport& report)
{
    // Found beside the running executable, whatever the current folder is.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "ionweave-check";
    if (std::error_code ignored; !fs::is_regular_file(program, ignored))
    {
        report.Add("The scenes, templates and tutorial were not checked: " + program.string() + " is missing");
        return;
    }

    const Finished finished =
        Run(program, {program.string(), "--content", fs::absolute(Engine::Assets::Folder()).string()});
    // Empty lines are dropped, and a last line without a line break still counts: "a\n\nb" adds a
    // and b.
    for (std::size_t start = 0; start < finished.Output.size();)
    {
        std::size_t end = finished.Output.find('\n', start);
        end = end == std::string::npos ? finished.Output.size() : end;
        if (end > start)
            report.Add(finished.Output.substr(start, end - start));
        start = end + 1;
    }
    // 0 is no problems and 1 some; anything else did not finish, and has said why on the error stream.
    if (finished.Status != 0 && finished.Status != 1)
        report.Add("The scenes, templates and tutorial could not be checked: " + program.filename().string() +
                   " failed");
}
}
