#include "server/store/Store.h"
#include "tests/server/Sandbox.h"

#include <gmock/gmock.h>

namespace Server
{
namespace
{
namespace fs = std::filesystem;
using testing::HasSubstr;

class StoreTest : public testing::Test
{
protected:
    fs::path File(const std::string& suffix = {}) const { return sandbox.DataFolder() / ("server.sqlite" + suffix); }

    void Write(const std::string& suffix, const std::string& bytes) const
    {
        std::ofstream(File(suffix), std::ios::binary | std::ios::trunc) << bytes;
    }

    // A store with one profile in it, closed.
    void Filled() const
    {
        Store store(sandbox.DataFolder());
        store.Accounts().Save(Account{.Id = "a", .UserName = "Ada"});
        store.Profiles().SaveProfile("a", R"({"Level": 3})");
    }

    Sandbox sandbox;
};

TEST_F(StoreTest, RefusesEveryFileThatHasLostWhatItHeldAndLeavesItAsItIs)
{
    Filled();
    const std::string whole = ReadFile(File());
    ASSERT_GT(whole.size(), 8192u);
    const std::pair<const char*, std::string> cases[] = {
        {"it is empty", ""},
        {"not a database", "these are not the profiles"},
        {"malformed", whole.substr(0, 4096)},
        {"malformed", whole.substr(0, whole.size() / 2)},
        {"newer server",
         [&] {
             std::string newer = whole;
             newer[63] = 9; // the last byte of the schema's version number
             return newer;
         }()},
        {"holds no profiles",
         [&] {
             std::string unversioned = whole;
             unversioned[63] = 0; // a database, but none that a server made
             return unversioned;
         }()},
    };
    for (const auto& [reason, bytes] : cases)
    {
        Write("", bytes);
        try
        {
            Store store(sandbox.DataFolder());
            ADD_FAILURE() << "opened: " << reason;
        }
        catch (const StoreError& error)
        {
            EXPECT_THAT(error.what(), HasSubstr(File().string() + " cannot be opened")) << reason;
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
        EXPECT_TRUE(ReadFile(File()) == bytes) << reason;
    }
}

TEST_F(StoreTest, AJournalWithoutItsFileIsRefusedAndADraftLeftByACrashIsNot)
{
    fs::create_directories(sandbox.DataFolder());
    Write("-wal", "the last actions");
    EXPECT_THROW(Store{sandbox.DataFolder()}, StoreError);
    EXPECT_FALSE(fs::exists(File()));

    fs::remove(File("-wal"));
    Write(".new", "half a store");
    Write(".new-journal", "half a journal");
    Filled();
    EXPECT_EQ(Store(sandbox.DataFolder()).Profiles().FindProfile("a"), R"({"Level": 3})");
    EXPECT_FALSE(fs::exists(File(".new")));
}
}
}
