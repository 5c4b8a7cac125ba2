// Addresses go to the desktop's opener. Here a stand-in opener on PATH writes down the arguments that it was given.
#include "engine/platform/OpenAddress.h"
#include "tests/utility/LineCollector.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Engine
{
namespace
{
namespace fs = std::filesystem;

// Puts a shell script named xdg-open on a PATH of its own and collects the log, so each test sees
// both what was started and what was reported.
class OpenAddressTest : public testing::Test
{
protected:
    OpenAddressTest()
    {
        fs::create_directories(_folder / "bin");
        // The script writes to a side file and renames it, so Opened() finds either nothing or the
        // complete list. It calls /bin/mv by its full path because PATH holds just the test's
        // folder.
        std::ofstream(_opener)
            << "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > \"$0.part\" && /bin/mv \"$0.part\" "
               "\"$0.args\"\n";
        fs::permissions(_opener, fs::perms::owner_all);
        setenv("PATH", (_folder / "bin").c_str(), true);
        Utility::Log::LOGGERS = {std::make_shared<Utility::LineCollector>(_logged)};
    }

    ~OpenAddressTest() override
    {
        // PATH and the loggers belong to the whole process, so they are put back before the folder
        // and the collected lines go away.
        setenv("PATH", _path.c_str(), true);
        Utility::Log::LOGGERS.clear();
        fs::remove_all(_folder);
    }

    // What the opener was given, once it has run.
    std::optional<std::vector<std::string>> Opened() const
    {
        const fs::path written = _opener.string() + ".args";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The opener is a separate process that may finish after OpenAddress() returns, hence the
        // polling.
        while (!fs::exists(written) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!fs::exists(written))
            return std::nullopt;
        std::vector<std::string> arguments;
        std::ifstream stream(written);
        // Arguments end in a zero byte, the one character that they cannot contain; a newline
        // inside an address therefore does not split it.
        for (std::string argument; std::getline(stream, argument, '\0');)
            arguments.push_back(argument);
        // Without this the next call would take the old answer for its own.
        fs::remove(written);
        return arguments;
    }

    // Read while the members are set up, before the constructor's body replaces PATH.
    const std::string _path = getenv("PATH");
    const fs::path _folder = fs::temp_directory_path() / ("ionweave-open-" + std::to_string(getpid()));
    const fs::path _opener = _folder / "bin/xdg-open";
    std::vector<std::string> _logged;
};

TEST_F(OpenAddressTest, AnAddressReachesTheOpenerAsOneArgumentWhateverItHolds)
{
    for (const std::string address : {
             "https://example.org/terms?lang=en&x=1",
             "https://example.org/a b'c\"d;$(touch x)`id`|e>f\\g --help",
             "http://example.org/\n-rf",
             "mailto:pilot@example.org?subject=Hello there",
             "file:///tmp/Terms of service.html",
         })
    {
        EXPECT_TRUE(OpenAddress(address)) << address;
        // An address split at a space, or run through a shell, would give other or more arguments
        // than this single one.
        EXPECT_EQ(Opened(), std::vector{address});
    }
    EXPECT_TRUE(_logged.empty());
}

TEST_F(OpenAddressTest, AnythingButAnAddressIsRefusedBeforeTheOpenerRuns)
{
    for (const std::string refused : {"", "--help", "-a https://example.org", " https://example.org",
                                      "javascript:alert(1)", "terms.html", "ftp://example.org", "https:/example.org"})
    {
        EXPECT_FALSE(OpenAddress(refused)) << refused;
        EXPECT_THAT(_logged, testing::ElementsAre("Not an address that can be opened: " + refused));
        _logged.clear();
    }
    // An opener started by mistake needs a moment to leave its file, so checking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(_opener.string() + ".args"));
}

// A game that ignores broken pipes must not hand that on to the opener, or to the browser that it starts.
TEST_F(OpenAddressTest, TheOpenerStartsWithTheDefaultSignals)
{
    // This script reports the SigIgn line of its own process status, a hexadecimal mask of the
    // signals it ignores.
    std::ofstream(_opener) << "#!/bin/sh\nwhile read -r key value; do [ \"$key\" = SigIgn: ] && printf %s \"$value\"; "
                              "done < /proc/$$/status > \"$0.part\"; /bin/mv \"$0.part\" \"$0.args\"\n";
    // Ignored signals stay ignored across exec, unlike handlers, so the child would inherit these
    // two unless they were reset.
    const auto pipes = std::signal(SIGPIPE, SIG_IGN);
    const auto sizes = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_TRUE(OpenAddress("https://example.org"));
    std::signal(SIGPIPE, pipes);
    std::signal(SIGXFSZ, sizes);

    const auto ignored = Opened();
    ASSERT_TRUE(ignored && ignored->size() == 1);
    // Signal n is bit n - 1: SIGPIPE, 13 on Linux, is 0x1000.
    const unsigned long long mask = std::stoull(ignored->front(), nullptr, 16);
    EXPECT_EQ(mask & ((1ull << (SIGPIPE - 1)) | (1ull << (SIGXFSZ - 1))), 0u) << ignored->front();
}

TEST_F(OpenAddressTest, ADesktopWithoutAnOpenerIsReported)
{
    // PATH now leads to an empty folder, so the start itself fails and the system's reason ends up
    // in the log.
    fs::remove(_opener);
    EXPECT_FALSE(OpenAddress("https://example.org"));
    EXPECT_THAT(_logged, testing::ElementsAre("Cannot open https://example.org: xdg-open: No such file or directory"));
}
}
}
