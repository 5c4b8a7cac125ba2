#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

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
}
}
