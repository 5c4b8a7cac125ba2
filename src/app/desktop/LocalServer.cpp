#include "app/desktop/LocalServer.h"

#include "app/Environment.h"
#include "engine/assets/Assets.h"
#include "ui/localization/Localization.h"
#include "utility/Errors.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Game::LocalServer
{
namespace
{
constexpr std::string_view Greeting = "listening on ";
constexpr std::string_view Excuse = "not listening: ";
constexpr int PatienceMilliseconds = 60'000;

pid_t child = 0;
int output = -1;
std::string address;

// Test programs lie one folder below the others.
std::filesystem::path Program()
{
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (folder.filename() == "tests" ? folder.parent_path() : folder) / "ionweave-server";
}

void Forget()
{
    child = 0;
    close(std::exchange(output, -1));
    address.clear();
}

void End(int signal)
{
    if (child == 0)
        return;
    kill(child, signal);
    waitpid(child, nullptr, 0);
    Forget();
}

bool IsRunning()
{
    if (child != 0 && waitpid(child, nullptr, WNOHANG) != 0)
        Forget();
    return child != 0;
}

// Starts the program with its output into the given end of a pipe. Unlike fork, it copies nothing of the game's
// memory, which costs a large process milliseconds and holds up the window's thread meanwhile: the child shares that
// memory until it has become the program, and only makes system calls. So that nothing of the game's runs in it
// meanwhile, every signal waits, and the game's handlers are dropped before signals are let through.
pid_t Spawn(char* const* arguments, int output)
{
    const pid_t game = getpid();
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    const pid_t started = vfork();
    if (started == 0)
    {
        for (int signal = 1; signal < NSIG; ++signal)
            if (struct sigaction action{}; sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN &&
                                           action.sa_handler != SIG_DFL)
            {
                action.sa_handler = SIG_DFL;
                action.sa_flags = 0;
                sigaction(signal, &action, nullptr);
            }
        // The game may have died before the signal was asked for. The server is the game's to end, not the terminal's:
        // out of the terminal's job, Ctrl-C there does not stop it while the game still has its last save to send. Out
        // of it, its log on the terminal would stop it where the terminal's "tostop" is set, unless that is ignored.
        struct sigaction quiet{};
        quiet.sa_handler = SIG_IGN;
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) == 0 && getppid() == game && setpgid(0, 0) == 0 &&
            sigaction(SIGTTOU, &quiet, nullptr) == 0 && dup2(output, STDOUT_FILENO) >= 0 &&
            pthread_sigmask(SIG_SETMASK, &before, nullptr) == 0)
            execv(arguments[0], arguments);
        _exit(EXIT_FAILURE);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

// Whether the server has said something, or ended, within so long. A signal that the game handles, such as the
// desktop's request to end, does not cut the wait short: the server has not failed for it.
bool Heard(int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (pollfd source{output, POLLIN};;)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = poll(&source, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

// One letter, unless the server has ended.
bool ReadLetter(char& letter)
{
    ssize_t count = 0;
    while ((count = read(output, &letter, 1)) < 0 && errno == EINTR)
    {
    }
    return count == 1;
}

// Empty when the server has ended or keeps silent.
std::optional<std::string> ReadLine()
{
    std::string line;
    for (char letter = 0; Heard(PatienceMilliseconds) && ReadLetter(letter);)
    {
        if (letter == '\n')
            return line;
        line += letter;
    }
    return std::nullopt;
}

// A server that will not listen says why on its error stream too, as it ends. It is given a moment to, so that the
// reason reaches the terminal before the server is stopped.
void HearOut()
{
    for (char letter = 0; Heard(1000) && ReadLetter(letter);)
    {
    }
}
}

void Start()
{
    // One that has not yet said whether it listens is heard out first, even once it has ended: its last words wait in
    // the pipe, and a second one would only say them again.
    if (child != 0 && address.empty())
        return;
    if (IsRunning())
        return;

    const Environment& environment = Environment::Current();
    std::vector<std::string> words{Program(),
                                   "--listen",
                                   "127.0.0.1:0",
                                   "--data-dir",
                                   environment.DataFolder / "server",
                                   "--content",
                                   Engine::Assets::Folder()};
    words.insert(words.end(), environment.ServerOptions.begin(), environment.ServerOptions.end());
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot start the game's server");
    const pid_t started = Spawn(arguments.data(), ends[1]);
    close(ends[1]);
    output = ends[0];
    child = std::max(started, 0);
    if (child == 0)
        Forget();
}

std::string Address()
{
    Start();
    while (address.empty())
    {
        const auto line = child != 0 ? ReadLine() : std::nullopt;
        if (!line || line->starts_with(Excuse))
        {
            if (line)
                HearOut();
            Kill();
            // The reason is the server's own, in English, for whoever mends it.
            const std::string reason = line ? line->substr(Excuse.size()) : Program().string();
            const std::string notice = LocalizedText{"ServerDidNotStart"}.Value();
            throw Utility::InvalidOperationException((notice.empty() ? "The game's server did not start." : notice) +
                                                     "\n" + reason);
        }
        if (line->starts_with(Greeting))
            address = line->substr(Greeting.size());
    }
    return address;
}

void Stop()
{
    End(SIGTERM);
}

void Kill()
{
    End(SIGKILL);
}
}
