#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{
namespace fs = std::filesystem;

class SettingsStoreTest : public testing::Test
{
protected:
    SettingsStoreTest() { fs::create_directories(_folder); }
    ~SettingsStoreTest() override { fs::remove_all(_folder); }

    SettingsStore Opened() const
    {
        SettingsStore store;
        store.Open(_file);
        return store;
    }

    const fs::path _folder = fs::temp_directory_path() / ("ionweave-settings-" + std::to_string(getpid()));
    const fs::path _file = _folder / "settings.json";
};

TEST_F(SettingsStoreTest, KeepsEachValueWithItsKindOnceItIsSaved)
{
    SettingsStore store = Opened();
    store.SetInt("muted", 1);
    store.SetInt("volume", 1);
    store.SetFloat("volume", 0.1f);
    store.SetString("name", "Zoë \"\n");
    EXPECT_FALSE(Opened().Has("muted"));
    ASSERT_TRUE(store.Save());

    store = Opened();
    EXPECT_EQ(store.GetInt("muted"), 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetString("name"), "Zoë \"\n");

    store.Remove("name");
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(Opened().Has("name"));
}

TEST_F(SettingsStoreTest, SetsEveryDamagedFileAsideAndStartsAfresh)
{
    const std::pair<const char*, const char*> cases[] = {{R"({"Integers": {"a": 1)", ".damaged"},
                                                         {R"({"Integers": {"a": 1}, "Floats": 7})", ".damaged-2"},
                                                         {"", ".damaged-3"}};
    for (const auto& [text, suffix] : cases)
    {
        ReplaceFile(_file, text);
        SettingsStore store = Opened();
        EXPECT_FALSE(store.Has("a"));
        store.SetInt("b", 2);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(Opened().GetInt("b"), 2);
        EXPECT_EQ(ReadFileIfPresent(_file.string() + suffix), text);
    }
}

TEST_F(SettingsStoreTest, AFailedSaveLeavesTheOldFileAndCanBeTriedAgain)
{
    SettingsStore store = Opened();
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());

    // A folder where the draft belongs stops root too, which permissions would not.
    const fs::path obstacle = _file.string() + ".new";
    fs::create_directory(obstacle);
    store.SetInt("level", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Opened().GetInt("level"), 1);

    fs::remove(obstacle);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Opened().GetInt("level"), 2);
}

// A player may put a link to a device, or a pipe, where the file belongs. Neither is read: /dev/zero never ends and a
// pipe without a writer never speaks. Each is named, and left where it is.
TEST_F(SettingsStoreTest, ADeviceOrAPipeInTheFilesPlaceIsNamedAndLeftAlone)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", _file); }},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(_file.c_str(), 0600), 0); }}};
    for (const auto& [name, make] : cases)
    {
        SCOPED_TRACE(name);
        make();
        SettingsStore store = Opened();
        EXPECT_EQ(store.TakeUnreadable(), "Cannot read " + _file.string() + ", which is not a plain file: " +
                                              std::generic_category().message(EINVAL));
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(fs::is_regular_file(_file));
        fs::remove(_file);
    }
}

// A disk that fills while the game writes stops the draft part of the way. What was written of it is taken away
// again, since a full disk needs every byte, and the file before it stays as it was.
TEST_F(SettingsStoreTest, AFullDiskKeepsTheOldFileAndLeavesNoDraftBehind)
{
    SettingsStore store = Opened();
    store.SetString("note", "short");
    ASSERT_TRUE(store.Save());
    const auto before = ReadFileIfPresent(_file);

    // A limit on the size of files that this process writes fails a write as a full disk would.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{.rlim_cur = 4096, .rlim_max = limit.rlim_max};
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    store.SetString("note", std::string(3 * small.rlim_cur, 'x'));
    const bool saved = store.Save();
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, signal);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileIfPresent(_file), before);
    EXPECT_FALSE(fs::exists(_file.string() + ".new"));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Opened().GetString("note").size(), 3 * small.rlim_cur);
}
}
}
