#include "server/accounts/Secrets.h"
#include "server/Backend.h"
#include "server/http/HttpServer.h"
#include "server/program/ConsoleLog.h"
#include "server/program/Content.h"
#include "utility/random/Generator.h"
#include "utility/StandardStreams.h"
#include "utility/UserFolders.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace Server;

struct NewAccount
{
    std::string Email;
    std::string UserName;
    std::string Role = "Basic";
};

std::filesystem::path DefaultDataFolder()
{
    // Beside the game's own files; without a home folder, below the working one.
    const std::filesystem::path folder = Utility::UserDataFolder();
    return (folder.empty() ? std::filesystem::path(".local/share/ionweave") : folder) / "server";
}

// The terminal as it was before the password was asked for. It gets its echo back also when Ctrl-C or a signal ends
// the program at the prompt, which would otherwise leave the shell typing blind.
termios usualTerminal{};
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void GiveTheTerminalBack(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &usualTerminal);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// Sets the handler of each ending signal that would end the program as it stands, and leaves an ignored one alone.
void WhenEnded(void (*handler)(int))
{
    for (const int signal : EndingSignals)
        if (struct sigaction action{}; sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN)
            std::signal(signal, handler);
}

// From a terminal it is read without an echo.
std::string ReadPassword()
{
    const bool isTerminal = tcgetattr(STDIN_FILENO, &usualTerminal) == 0;
    if (isTerminal)
    {
        WhenEnded(GiveTheTerminalBack);
        termios silent = usualTerminal;
        silent.c_lflag = (silent.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
        std::cerr << "Password: ";
    }

    std::string password;
    std::getline(std::cin, password);
    if (isTerminal)
    {
        tcsetattr(STDIN_FILENO, TCSANOW, &usualTerminal);
        WhenEnded(SIG_DFL);
    }
    return password;
}

// Held while a server serves from a data folder. Two servers on one folder would each run the rules on what it loaded
// at its start, so one would not know what an administrator uploads to the other, and would drop from a profile what
// the other's upload has put there. A server that is ending is given a few moments to let go. Where the folder cannot
// be locked, nothing is refused.
class ServingLock
{
public:
    explicit ServingLock(const std::filesystem::path& folder) : _descriptor(Open(folder))
    {
        constexpr int Tries = 100;
        for (int tries = 0; _descriptor >= 0 && flock(_descriptor, LOCK_EX | LOCK_NB) != 0; ++tries)
        {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            if (tries == Tries)
            {
                close(_descriptor);
                throw std::runtime_error("Another server is serving from " + folder.string() +
                                         "; a data folder takes one at a time");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }
    ServingLock(const ServingLock&) = delete;
    ~ServingLock()
    {
        if (_descriptor >= 0)
            close(_descriptor);
    }

private:
    // Before the store, which would otherwise make the folder, so that a second server waits here and touches nothing.
    // A folder that cannot be made is the store's to report.
    static int Open(const std::filesystem::path& folder)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return open((folder / "server.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }

    int _descriptor;
};

void CreateAccount(const BackendOptions& options, const NewAccount& wanted)
{
    const auto role = Utility::ParseEnum<WebClient::Roles>(wanted.Role);
    if (!role)
        throw Refusal("There is no role {0}; --help lists them", wanted.Role);
    const std::string userName = wanted.UserName.empty() ? wanted.Email : wanted.UserName;
    const std::string password = ReadPassword();
    Accounts::CheckForm(wanted.Email, userName, password);

    Store store(options.DataFolder);
    const Credentials credentials{wanted.Email, userName, Secrets::HashPassword(password)};
    std::cout << Accounts(store, options.TokenLifetime).Register(credentials, *role).Id << '\n';
}

void Serve(BackendOptions options, const HttpOptions& http, const std::filesystem::path& contentFolder)
{
    // Let go of last.
    std::optional<ServingLock> lock;
    std::optional<Backend> backend;
    std::optional<HttpServer> server;
    try
    {
        LoadContent(contentFolder, options);
        lock.emplace(options.DataFolder);
        server.emplace(http, backend.emplace(options));
    }
    catch (const std::exception& error)
    {
        // A game that started this server is waiting for its first line, and shows the reason to the player.
        if (!isatty(STDOUT_FILENO))
            std::cout << "not listening: " << error.what() << std::endl;
        throw;
    }
    std::cout << "listening on " << server->Url() << std::endl;
    server->Run();
}

void Run(int count, char** arguments)
{
    BackendOptions options{.DataFolder = DefaultDataFolder()};
    HttpOptions http{.Listen = "127.0.0.1:5000"};
    std::filesystem::path contentFolder;
    int tokenSeconds = static_cast<int>(options.TokenLifetime.TotalSeconds());
    NewAccount account;

    CLI::App line("Ionweave's backend. It keeps the accounts and profiles, and runs the rules of the meta game.");
    line.add_option("--data-dir", options.DataFolder, "Where everything is stored")->capture_default_str();
    line.add_option("--listen", http.Listen, "HOST:PORT; port 0 picks one")->capture_default_str();
    line.add_option("--content", contentFolder, "The game's content folder")->check(CLI::ExistingDirectory);
    auto* certificate = line.add_option("--tls-cert", http.TlsCertificate, "A PEM chain; needed beyond loopback");
    line.add_option("--tls-key", http.TlsKey, "Its PEM key")->needs(certificate);
    certificate->needs("--tls-key");
    line.add_option("--token-lifetime", tokenSeconds, "Seconds for which an access token is good")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()).description(""))
        ->capture_default_str();
    line.add_option("--clock-file", options.ClockFile, "For tests: a file with the current time, in ISO 8601");
    line.add_option_function<int>("--seed", Utility::Seeds::Fix, "For tests: makes loot and offers repeatable");

    auto* create = line.add_subcommand("create-account", "Makes an account, reading its password from standard input");
    create->fallthrough();
    create->add_option("--email", account.Email, "The address to sign in with")->required();
    create->add_option("--name", account.UserName, "The user name; by default the address");
    create->add_option("--role", account.Role, "Basic, Moderator, Admin or SuperAdmin")->capture_default_str();

    try
    {
        line.parse(count, arguments);
    }
    catch (const CLI::CallForHelp&)
    {
        std::cout << line.help();
        return;
    }

    // As a script gives it from a variable that is not set; the lock would land in the working folder.
    if (options.DataFolder.empty())
        throw std::runtime_error("--data-dir names no folder");
    options.TokenLifetime = Utility::TimeSpan::FromSeconds(tokenSeconds);
    if (*create)
        CreateAccount(options, account);
    else
        Serve(options, http, contentFolder);
}
}

int main(int count, char** arguments)
{
    Utility::OpenMissingStandardStreams();
    umask(S_IRWXG | S_IRWXO);
    // A closed pipe or a file that may not grow is an error to report, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    Utility::Log::LOGGERS.push_back(std::make_shared<ConsoleLog>());

    try
    {
        Run(count, arguments);
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::cerr << "ionweave-server: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
