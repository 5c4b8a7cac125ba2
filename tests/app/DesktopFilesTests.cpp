#include "app/desktop/DataFolder.h"
#include "app/desktop/EventFile.h"
#include "app/Environment.h"
#include "engine/assets/DocumentCache.h"
#include "tools/drive/game/GameLauncher.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace Game
{
namespace
{
namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class DesktopFiles : public testing::Test
{
protected:
    DesktopFiles() { Environment::Current().DataFolder = Folder; }
    ~DesktopFiles() override
    {
        Environment::Current().DataFolder.clear();
        fs::remove_all(Folder);
    }

    std::string Contents(const fs::path& name) const
    {
        std::ifstream file(Folder / name);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    const fs::path Folder = Drive::MakeTemporaryFolder();
};

TEST_F(DesktopFiles, ASecondGameInTheSameFolderIsRefusedUntilTheFirstEnds)
{
    {
        const DataFolder first(Folder / "player");
        try
        {
            const DataFolder second(Folder / "player");
            FAIL() << "a second claim was accepted";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      "Ionweave is already running with the data folder " + (Folder / "player").string());
        }
        EXPECT_NO_THROW(DataFolder(Folder / "other"));
    }
    EXPECT_NO_THROW(DataFolder(Folder / "player"));
}

// A relative data home is ignored, as the desktop's rules for it say.
TEST_F(DesktopFiles, TheDefaultFolderIsInTheUsersDataHome)
{
    struct Case
    {
        const char *dataHome, *home, *folder;
    };
    const auto kept = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::shared_ptr<void> restore(nullptr, [dataHome = kept("XDG_DATA_HOME"), home = kept("HOME")](void*) {
        dataHome ? setenv("XDG_DATA_HOME", dataHome->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        home ? setenv("HOME", home->c_str(), 1) : unsetenv("HOME");
    });
    for (const Case& c : {Case{"/data", "/home/a", "/data/ionweave"},
                          {"data", "/home/a", "/home/a/.local/share/ionweave"},
                          {nullptr, "/home/a", "/home/a/.local/share/ionweave"},
                          {"", "", nullptr}})
    {
        const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        if (c.folder)
            EXPECT_EQ(DataFolder::Default(), c.folder) << c.dataHome;
        else
            EXPECT_THROW(DataFolder::Default(), std::exception);
    }
}

// One line for each event, the account first and then the parameters in their order. A full file gives way to a new
// one and is kept as the one before, so that the two never grow beyond twice the limit.
TEST_F(DesktopFiles, AnalyticsStayOnTheMachineWithinABoundedSize)
{
    EngineAnalyticsLogger engine;
    engine.Init("u7");
    engine.SendEvent("first", {{"blob", std::string(EventFile::LargestSize, 'x')}});
    engine.SendEvent("second", {{"b", "2"}, {"a", "1"}});
    EXPECT_THAT(Contents("analytics/engine.old.jsonl"), HasSubstr(R"("event":"first","user":"u7","blob":"xxx)"));
    EXPECT_THAT(Contents("analytics/engine.jsonl"), Not(HasSubstr("first")));
    EXPECT_THAT(Contents("analytics/engine.jsonl"), HasSubstr(R"("event":"second","user":"u7","b":"2","a":"1"})"));

    PublisherLogger publisher;
    publisher.Init("u7");
    publisher.GameFinished(false, 0, "lane-2");
    EXPECT_THAT(Contents("analytics/publisher.jsonl"),
                HasSubstr(R"("event":"game_finished","level_complete":"False","score":"0","level_id":"lane-2"})"));
}

// A disk that fills up stops a line part of the way. What was written of it goes again, or the next line, once there
// is room, would be joined to it, and a reader of the file would lose both.
TEST_F(DesktopFiles, AnEventThatTheDiskCannotTakeLeavesNoPartOfItsLine)
{
    EngineAnalyticsLogger engine;
    engine.Init("u7");
    engine.SendEvent("first", {});
    const std::string before = Contents("analytics/engine.jsonl");

    // A limit on the size of the files that this process writes fails a write as a full disk would.
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
    const rlimit full{.rlim_cur = before.size() + 20, .rlim_max = usual.rlim_max};
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    EXPECT_THROW(engine.SendEvent("second", {{"blob", std::string(100, 'x')}}), Utility::InvalidOperationException);
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, signal);

    EXPECT_EQ(Contents("analytics/engine.jsonl"), before);
    engine.SendEvent("third", {});
    const std::string after = Contents("analytics/engine.jsonl");
    ASSERT_TRUE(after.starts_with(before)) << after;
    const std::string added = after.substr(before.size());
    EXPECT_THAT(added, testing::StartsWith(R"({"time":")"));
    EXPECT_THAT(added, testing::EndsWith(std::string(R"(","event":"third","user":"u7"})") + '\n'));
    EXPECT_EQ(std::ranges::count(added, '\n'), 1);
}

// Whatever the umask, what the game makes among the player's files is theirs alone: the folders above the data folder
// that were missing, the data folder, its analytics and the caches. A folder that was there keeps its rights.
TEST_F(DesktopFiles, TheFoldersTheGameMakesAreThePlayersAloneWhateverTheUmask)
{
    const std::shared_ptr<void> restore(nullptr, [kept = umask(0)](void*) { umask(kept); });
    fs::permissions(Folder, fs::perms::all);
    const fs::path data = Folder / "home/.local/share/ionweave";
    {
        const DataFolder claim(data);
        Environment::Current().DataFolder = data;
        EngineAnalyticsLogger engine;
        engine.Init("u7");
        engine.SendEvent("first", {});
        Engine::DocumentCache cache(Folder / "home/.cache/ionweave/documents/game.bin", "this build");
        cache.Parse("a: 1\n", "a.yaml");
        cache.Save();
    }
    const auto rights = [&](const char* name) { return static_cast<int>(fs::status(Folder / name).permissions()); };
    EXPECT_EQ(rights(""), 0777);
    for (const char* made : {"home", "home/.local", "home/.local/share", "home/.local/share/ionweave",
                             "home/.local/share/ionweave/analytics", "home/.cache", "home/.cache/ionweave",
                             "home/.cache/ionweave/documents"})
        EXPECT_EQ(rights(made), 0700) << made;
    EXPECT_TRUE(fs::exists(Folder / "home/.cache/ionweave/documents/game.bin"));
}
}
}
