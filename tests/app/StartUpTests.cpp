// The game's program, started as a player starts it, without something that it needs.
#include "engine/assets/Assets.h"
#include "tests/app/Program.h"
#include "tests/engine/platform/VirtualDisplay.h"
#include "tests/server/Sandbox.h"
#include "tests/server/ShellWord.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>

#include <sstream>
#include <thread>

namespace Game
{
namespace
{
namespace fs = std::filesystem;
using Server::ShellWord;
using testing::HasSubstr;

constexpr std::string_view AlertTitle = "Ionweave cannot start";

// The message box's title is UTF-8, which xdotool does not search.
std::optional<std::string> FindAlert()
{
    const std::unique_ptr<FILE, int (*)(FILE*)> windows(popen("xwininfo -root -tree 2>/dev/null", "r"), pclose);
    char line[512];
    while (windows && std::fgets(line, sizeof line, windows.get()))
        if (std::string_view(line).find(AlertTitle) != std::string_view::npos)
        {
            std::string id;
            std::istringstream(line) >> id;
            return id;
        }
    return std::nullopt;
}

// Whether a server still holds the data folder that it serves from.
bool IsServed(const fs::path& serverFolder)
{
    const int lock = open((serverFolder / "server.lock").c_str(), O_RDONLY | O_CLOEXEC);
    const bool held = lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0;
    close(lock);
    return held;
}

class StartUp : public testing::Test
{
protected:
    struct Outcome
    {
        int Status = -1;
        std::string Errors;
        bool Alerted = false;
    };

    void SetUp() override
    {
        if (std::system("(command -v Xvfb && command -v xdotool && command -v xwininfo) >/dev/null") != 0)
            GTEST_SKIP() << "This needs Xvfb, xdotool and xwininfo: see packages.txt";
        display.emplace();
    }

    // The game's command line, with its options, as the shell reads it.
    std::string Game(const fs::path& dataFolder, const std::string& options = {}) const
    {
        return ShellWord(Program("ionweave").string()) + " --data-dir " + ShellWord(dataFolder.string()) + " " +
               options;
    }

    // Answers the message box that it puts up, as the player would. Given a condition, it lets the game play until
    // that holds and its window has been up for two seconds, and then ends it as the desktop does, or as Ctrl-C in the
    // terminal that it was started from does: to every process of the terminal's job.
    Outcome Run(const std::string& command, const std::function<bool()>& played = {}, bool fromTerminal = false) const
    {
        const fs::path errors = sandbox.Folder / "errors";
        const std::string line = "ALSOFT_DRIVERS=null exec " + command + " >/dev/null 2>" + ShellWord(errors.string());
        const pid_t game = fork();
        if (game == 0)
        {
            if (fromTerminal)
                setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
            _exit(127);
        }

        Outcome outcome;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::optional<std::chrono::steady_clock::time_point> shown;
        int status = 0;
        while (waitpid(game, &status, WNOHANG) == 0)
        {
            const auto now = std::chrono::steady_clock::now();
            if (played && !shown && std::system("xdotool search --onlyvisible --name '^Ionweave$' >/dev/null") == 0)
                shown = now;
            if (shown && now > *shown + std::chrono::seconds(2) && played())
            {
                fromTerminal ? kill(-game, SIGINT) : kill(game, SIGTERM);
                shown = deadline;
            }
            if (now > deadline)
            {
                ADD_FAILURE() << "still running: " << command;
                kill(game, SIGKILL);
            }
            else if (const auto alert = FindAlert())
                outcome.Alerted |= std::system(("xdotool windowfocus --sync " + *alert + " key Return").c_str()) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.Errors = Server::ReadFile(errors);
        return outcome;
    }

    // The shipped content, changed.
    fs::path Content(const std::string& name, const std::function<void(const fs::path&)>& change) const
    {
        const fs::path copy = sandbox.Folder / name;
        fs::copy(Engine::Assets::Folder(), copy, fs::copy_options::recursive);
        change(copy);
        return copy;
    }

    Server::Sandbox sandbox;
    std::optional<Engine::VirtualDisplay> display;
};
}

TEST_F(StartUp, EachMissingNeedIsOneClearMessageInABoxAndAFailedExit)
{
    const fs::path broken = Content("broken", [](const fs::path& content) {
        std::ofstream(content / "levels/hive-1.yaml") << "type: LevelConfigWrapper\nMovesLimit: [20\n";
    });
    const fs::path incomplete =
        Content("incomplete", [](const fs::path& content) { fs::remove(content / "levels/hive-2.yaml"); });
    const std::pair<std::string, std::string> cases[] = {
        {Game(sandbox.Folder / "a", "--content " + ShellWord(broken.string())),
         "levels/hive-1.yaml:3: did not find expected ',' or ']'"},
        {Game(sandbox.Folder / "b", "--content " + ShellWord(incomplete.string())),
         "Nodes[3].LevelConfig: there is no asset levels/hive-2"},
        {"env MESA_GLES_VERSION_OVERRIDE=2.0 " + Game(sandbox.Folder / "c"), "Cannot start OpenGL ES 3"},
        // A driver that lacks a feature of version 3 may still make a context, of version 2, when asked for 3.
        {"env MESA_EXTENSION_OVERRIDE=-GL_EXT_texture_rg " + Game(sandbox.Folder / "g"),
         "Cannot start OpenGL ES 3: the driver gives only OpenGL ES 2.0"},
        {Game(sandbox.Folder / "d", "--size 10x10"), "--size takes a width and a height from 90 to 8192"},
        {Game(sandbox.Folder / "f", "--server your.host:8443"), "--server takes an address such as https://"},
    };
    for (const auto& [command, message] : cases)
    {
        const Outcome outcome = Run(command);
        EXPECT_EQ(outcome.Status, 1) << command;
        EXPECT_TRUE(outcome.Alerted) << command;
        EXPECT_THAT(outcome.Errors, HasSubstr(message));
    }

    const std::pair<std::string, std::string> blind[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY ", "there is no display"},
        {"env DISPLAY=:4095 ", "the display does not answer"},
    };
    for (const auto& [environment, reason] : blind)
    {
        const Outcome outcome = Run(environment + Game(sandbox.Folder / "e"));
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_FALSE(outcome.Alerted);
        EXPECT_EQ(outcome.Errors, "Cannot open a window: " + reason + "\n");
    }
}

TEST_F(StartUp, ADamagedBakedFileIsNamedInABox)
{
    const fs::path built = Program("ionweave").parent_path().parent_path();
    const std::pair<std::string, std::string> cases[] = {
        {"art/index.json", "art/index.json: Invalid JSON near byte 11"},
        {"fonts/Play-Regular.ttf", "Cannot read the font "},
    };
    for (const auto& [damaged, message] : cases)
    {
        // The programs in a folder of their own, whose baked files are the build's but for the damaged one.
        const fs::path root = sandbox.Folder / fs::path(damaged).stem();
        fs::create_directories(root / "bin");
        for (const char* program : {"ionweave", "ionweave-server"})
            fs::copy_file(built / "bin" / program, root / "bin" / program);
        for (const auto& entry : fs::recursive_directory_iterator(built / "baked"))
        {
            const fs::path name = fs::relative(entry.path(), built / "baked");
            if (entry.is_directory())
                fs::create_directories(root / "baked" / name);
            else if (name == damaged)
                std::ofstream(root / "baked" / name) << R"({"Pages": [)";
            else
                fs::create_symlink(entry.path(), root / "baked" / name);
        }

        const Outcome outcome =
            Run(ShellWord((root / "bin/ionweave").string()) + " --data-dir " + ShellWord((root / "data").string()) +
                " --content " + ShellWord(fs::absolute(Engine::Assets::Folder()).string()));
        EXPECT_EQ(outcome.Status, 1) << damaged;
        EXPECT_TRUE(outcome.Alerted) << damaged;
        EXPECT_THAT(outcome.Errors, HasSubstr(message)) << damaged;
    }
}

TEST_F(StartUp, WithoutASoundDeviceTheGamePlaysSilentAndEndsWell)
{
    const std::pair<std::string, std::string> cases[] = {
        {"null", ""},
        {"nosuch", "No sound device was found: the game runs silent.\n"},
    };
    for (const auto& [driver, warning] : cases)
    {
        const fs::path store = sandbox.Folder / driver / "server/server.sqlite";
        const Outcome outcome = Run("env ALSOFT_DRIVERS=" + driver + " " + Game(sandbox.Folder / driver),
                                    [&] { return fs::exists(store); });
        EXPECT_EQ(outcome.Status, 0) << driver;
        EXPECT_FALSE(outcome.Alerted) << driver;
        EXPECT_THAT(outcome.Errors,
                    testing::Conditional(warning.empty(), testing::Not(HasSubstr("sound device")), HasSubstr(warning)));
        EXPECT_THAT(outcome.Errors, testing::Not(HasSubstr("rror")));
        EXPECT_FALSE(IsServed(store.parent_path())) << "its server outlived it";
    }
}

// A launcher may start it with no console at all. The first file or socket that it opens must not take the console's
// number: the log would go into the data folder's lock, or into the display's connection, after which no window came
// and the game did not end when asked to.
TEST_F(StartUp, WithoutAConsoleItPlaysAndEndsAndItsLogGoesIntoNoFile)
{
    const fs::path folder = sandbox.Folder / "data";
    const Outcome outcome = Run("sh -c " + ShellWord("exec " + Game(folder) + " <&- >&-"),
                                [&] { return fs::exists(folder / "server/server.sqlite"); });
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_EQ(Server::ReadFile(folder / "lock"), "");
}

// The terminal's Ctrl-C reached the game's own server as well, which stopped at once, so the save that the game sends
// as it closes found no one to take it.
// Also where the environment asks SDL to leave the signals alone, which would let them end the game unsaved.
TEST_F(StartUp, CtrlCAndTheDesktopsEndEndItAsClosingItsWindowDoes)
{
    const fs::path script = fs::absolute(Engine::Assets::Folder()).parent_path() / "tests/scripts/steps/sign-in.play";
    const std::pair<std::string, bool> cases[] = {
        {"", true}, {"env SDL_NO_SIGNAL_HANDLERS=1 ", true}, {"env SDL_NO_SIGNAL_HANDLERS=1 ", false}};
    for (int run = 0; const auto& [environment, fromTerminal] : cases)
    {
        const fs::path folder = sandbox.Folder / ("data" + std::to_string(run++));
        ASSERT_EQ(std::system((ShellWord(Program("ionweave-drive").string()) + " " + ShellWord(script.string()) +
                               " --data-dir " + ShellWord(folder.string()) + " >/dev/null")
                                  .c_str()),
                  0);
        // The guest signs in again, which its server writes down.
        const fs::path journal = folder / "server/server.sqlite-wal";
        const auto signedIn = [&] { return fs::exists(journal) && fs::file_size(journal) > 0; };
        const Outcome outcome = Run(environment + Game(folder), signedIn, fromTerminal);
        EXPECT_EQ(outcome.Status, 0) << environment << (fromTerminal ? "Ctrl-C" : "SIGTERM");
        EXPECT_THAT(outcome.Errors, testing::Not(HasSubstr("connect")));
        EXPECT_FALSE(IsServed(folder / "server")) << "its server outlived it";
    }
}

TEST_F(StartUp, AReadOnlyDataFolderIsNamedAndLeftAsItIs)
{
    // Permissions do not stop root, but a read-only mount stops everyone.
    if (std::system("unshare -rm true 2>/dev/null") != 0)
        GTEST_SKIP() << "This needs user namespaces";
    const fs::path folder = sandbox.Folder / "data";
    fs::create_directories(folder / "server");
    std::ofstream(folder / "settings.json") << R"({"Integers": {"Music": 0}})";
    std::ofstream(folder / "server/server.sqlite") << "the profiles";
    const auto listing = [&] {
        std::string files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            files +=
                entry.path().string() + (entry.is_regular_file() ? " " + Server::ReadFile(entry.path()) : "") + "\n";
        return files;
    };
    const std::string before = listing();

    const std::string mount = "mount --bind " + ShellWord(folder.string()) + " " + ShellWord(folder.string()) +
                              " && mount -o remount,ro,bind " + ShellWord(folder.string());
    const Outcome outcome = Run("unshare -rm sh -c " + ShellWord(mount + " && exec " + Game(folder)));

    EXPECT_EQ(outcome.Status, 1);
    EXPECT_TRUE(outcome.Alerted);
    EXPECT_EQ(outcome.Errors, "Cannot write to the data folder " + folder.string() + ": Read-only file system\n");
    EXPECT_EQ(listing(), before);
}

// On a machine without a network, in a namespace that has only its loopback, a server that still answers there by an
// address that is not the loopback's ends the start before any sign-in, and the game stays up to say why.
TEST_F(StartUp, WithoutANetworkTheStartEndsBeforeSigningIn)
{
    if (std::system("unshare -rn ip link set lo up 2>/dev/null") != 0)
        GTEST_SKIP() << "This needs user namespaces and ip";
    const fs::path listening = sandbox.Folder / "listening";
    const fs::path script = sandbox.Folder / "offline.sh";
    // An address of nothing, 0.0.0.0, reaches this machine's loopback.
    std::ofstream(script) << "ip link set lo up\n"
                          << ShellWord(Program("ionweave-server").string()) << " --listen 127.0.0.1:8080 --data-dir "
                          << ShellWord((sandbox.Folder / "server").string()) << " --content "
                          << ShellWord(Engine::Assets::Folder().string()) << " >" << ShellWord(listening.string())
                          << " & server=$!\n"
                          << "until grep -q listening " << ShellWord(listening.string()) << "; do sleep 0.1; done\n"
                          << Game(sandbox.Folder / "data", "--server http://0.0.0.0:8080") << " & game=$!\n"
                          << "trap 'kill $game $server' TERM\nwait $game\nkill $server\n";

    const Outcome outcome = Run("unshare -rn sh " + ShellWord(script.string()), [&] {
        return Server::ReadFile(sandbox.Folder / "errors").find("No Internet") != std::string::npos;
    });

    EXPECT_FALSE(outcome.Alerted);
    EXPECT_THAT(outcome.Errors, HasSubstr("Error in initialization No Internet\n"));
    EXPECT_EQ(Server::ReadFile(sandbox.Folder / "server/server.sqlite").find("Pilot-"), std::string::npos)
        << "no guest was made";
}
}
