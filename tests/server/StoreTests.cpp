/*
 * Checks the store on real SQLite files: what it refuses to open and leaves untouched, how several
 * openers share a new folder, and when deferred commits reach the disk or are lost. The tests put
 * files, folders or permissions in place, open a Store on the sandbox's data folder and compare
 * the error's words and the bytes left behind. Two go further down: one puts a failing file layer
 * under SQLite before it opens its store, and one drives a Connection with tables of its own.
 */
#include "server/store/Store.h"
#include "tests/server/Sandbox.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Server
{
namespace
{
namespace fs = std::filesystem;
using testing::HasSubstr;

// The system's files as SQLite sees them, except that a journal's sync can be made to fail once, as a disk that
// reports an error for a moment does: what was written before it may still reach the disk.
class SyncFailsOnce
{
public:
    // Copies the system's file layer and replaces only its name, file size, opening and owner, so
    // that other calls, such as deleting a file, go straight to the system. The 1 at the
    // registration makes the copy SQLite's default, so only a store opened after this object was
    // made goes through it.
    SyncFailsOnce()
    {
        _system = sqlite3_vfs_find(nullptr);
        _files = *_system;
        _files.zName = "sync-fails-once";
        // SQLite allocates this many bytes for each file that it opens, so there must be room for
        // the wrapper and, right behind it, for the system's own file.
        _files.szOsFile = int(sizeof(File)) + _system->szOsFile;
        _files.xOpen = Open;
        _files.pAppData = this;
        sqlite3_vfs_register(&_files, 1);
    }
    SyncFailsOnce(const SyncFailsOnce&) = delete;
    // Must run after every store opened through this layer has closed, since their open files
    // still point to the method table and to the owner in here. Declaring this object before the
    // store sees to that.
    ~SyncFailsOnce()
    {
        sqlite3_vfs_unregister(&_files);
        sqlite3_vfs_register(_system, 1);
    }

    // The next sync of a write-ahead journal fails.
    void Arm() { _armed = true; }

private:
    // Base has to come first: SQLite knows the file by a pointer to it, and the methods cast that
    // pointer back to a File.
    struct File
    {
        sqlite3_file Base;
        sqlite3_file* Inner;
        SyncFailsOnce* Owner;
        bool IsJournal;
    };

    static sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Inner; }

    static int Open(sqlite3_vfs* files, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<SyncFailsOnce*>(files->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        // One File further on begins the space that szOsFile added for the system's file.
        wrapped->Inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        wrapped->Owner = self;
        wrapped->IsJournal = (flags & SQLITE_OPEN_WAL) != 0;
        // A null table tells SQLite that there is nothing to close. It is set before the system's
        // open, so that it holds if that one fails early.
        wrapped->Base.pMethods = nullptr;
        const int result = self->_system->xOpen(self->_system, name, wrapped->Inner, flags, outFlags);
        // Asks for the methods and not for the result, because SQLite closes a file whose methods
        // are set even if its opening failed, and the inner file then needs that close.
        if (wrapped->Inner->pMethods)
        {
            // All files share this one table, and each opening fills it in again. That works
            // because no method keeps a file of its own: each finds the inner one through the
            // pointer that it is given.
            self->_methods = *wrapped->Inner->pMethods;
            self->_methods.xClose = [](sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); };
            self->_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return Inner(f)->pMethods->xRead(Inner(f), b, n, o);
            };
            self->_methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return Inner(f)->pMethods->xWrite(Inner(f), b, n, o);
            };
            self->_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
                return Inner(f)->pMethods->xTruncate(Inner(f), n);
            };
            self->_methods.xSync = [](sqlite3_file* f, int flags) {
                auto* wrapped = reinterpret_cast<File*>(f);
                // The order matters: the flag is looked at and cleared only for a journal, so a
                // sync of the main file cannot use up the failure. The exchange lets the sync
                // after the failed one through.
                if (wrapped->IsJournal && std::exchange(wrapped->Owner->_armed, false))
                    return SQLITE_IOERR_FSYNC;
                return Inner(f)->pMethods->xSync(Inner(f), flags);
            };
            self->_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
                return Inner(f)->pMethods->xFileSize(Inner(f), n);
            };
            self->_methods.xLock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); };
            self->_methods.xUnlock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); };
            self->_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
            };
            self->_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
            };
            self->_methods.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
            self->_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
            };
            self->_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
            };
            self->_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
            };
            self->_methods.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
            self->_methods.xShmUnmap = [](sqlite3_file* f, int remove) {
                return Inner(f)->pMethods->xShmUnmap(Inner(f), remove);
            };
            // No mapped reads, so that every page goes through the methods above.
            self->_methods.iVersion = 2;
            // Version 2 of the table ends with the shared-memory methods, which a write-ahead
            // journal needs. These two belong to version 3.
            self->_methods.xFetch = nullptr;
            self->_methods.xUnfetch = nullptr;
            wrapped->Base.pMethods = &self->_methods;
        }
        return result;
    }

    sqlite3_vfs* _system = nullptr;
    sqlite3_vfs _files{};
    sqlite3_io_methods _methods{};
    bool _armed = false;
};

// The test framework makes a new fixture for each test, so each has its own sandbox. The data
// folder is not there until a test or a store makes it.
class StoreTest : public testing::Test
{
protected:
    fs::path File(const std::string& suffix = {}) const { return sandbox.DataFolder() / ("server.sqlite" + suffix); }

    void Write(const std::string& suffix, const std::string& bytes) const
    {
        // A stream makes no folders, so the data folder must exist by now, or nothing is written.
        std::ofstream(File(suffix), std::ios::binary | std::ios::trunc) << bytes;
    }

    // A store with one profile in it, closed.
    void Filled() const
    {
        // As the last connection closes, SQLite moves what a write-ahead journal holds into the
        // main file, so a test that reads only that file gets the profile too.
        Store store(sandbox.DataFolder());
        // The account comes first, because a profile without one is refused, as the test of
        // deferred commits shows with "nobody".
        store.Accounts().Save(Account{.Id = "a", .UserName = "Ada"});
        store.Profiles().SaveProfile("a", R"({"Level": 3})");
    }

    Sandbox sandbox;
};

TEST_F(StoreTest, RefusesEveryFileThatHasLostWhatItHeldAndLeavesItAsItIs)
{
    Filled();
    const std::string whole = ReadFile(File());
    // Above 8192 bytes, half of the file is more than 4096, so the two cuts below differ and both
    // lose something.
    ASSERT_GT(whole.size(), 8192u);
    const std::pair<const char*, std::string> cases[] = {
        {"it is empty", ""},
        {"not a database", "these are not the profiles"},
        {"malformed", whole.substr(0, 4096)},
        {"malformed", whole.substr(0, whole.size() / 2)},
        {"newer server",
         [&] {
             std::string newer = whole;
             // The case needs a number above the schema's current one. Once that reaches 9, this
             // byte must go higher, or the file no longer comes from a newer server.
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
        // Compared as a truth value, so a failure prints the reason and not a whole database.
        EXPECT_TRUE(ReadFile(File()) == bytes) << reason;
    }
}

// A folder, or a link to a device, where the file belongs is named as such, in the same words as a damaged file.
TEST_F(StoreTest, RefusesAFolderOrADeviceInTheFilesPlaceAndLeavesItThere)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directories(File()); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", File()); }}};
    for (const auto& [name, make] : cases)
    {
        SCOPED_TRACE(name);
        // Both cases need the parent folder, as a link cannot be made in a folder that is missing.
        fs::create_directories(sandbox.DataFolder());
        make();
        try
        {
            Store store(sandbox.DataFolder());
            ADD_FAILURE() << "opened";
        }
        catch (const StoreError& error)
        {
            EXPECT_EQ(error.what(), "The saved profiles in " + File().string() +
                                        " cannot be opened (it is not a plain file). The file has been left as it is.");
        }
        // symlink_status looks at the link itself. A plain exists would follow it to the device,
        // and so would not ask about the link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(File())));
        // Clears the place for the next case. It takes away the link and not its target, and it
        // throws if the store has put anything into the folder.
        fs::remove(File());
    }
}

TEST_F(StoreTest, AJournalWithoutItsFileIsRefusedAndADraftLeftByACrashIsNot)
{
    fs::create_directories(sandbox.DataFolder());
    Write("-wal", "the last actions");
    // A journal alone may be what is left of a store whose file was lost, so the folder does not
    // count as new and no empty store may be made beside it.
    EXPECT_THROW(Store{sandbox.DataFolder()}, StoreError);
    EXPECT_FALSE(fs::exists(File()));

    // Without the journal only the drafts are left, and Filled has to make a whole store in spite
    // of them.
    fs::remove(File("-wal"));
    Write(".new", "half a store");
    Write(".new-journal", "half a journal");
    Filled();
    EXPECT_EQ(Store(sandbox.DataFolder()).Profiles().FindProfile("a"), R"({"Level": 3})");
    EXPECT_FALSE(fs::exists(File(".new")));
}

TEST_F(StoreTest, ServersThatStartTogetherOnANewFolderShareOneStore)
{
    // Whether the openings collide is a matter of timing, so one round would prove little. Each
    // round starts without the folder, so that its making is contested as well.
    for (int round = 0; round < 20; ++round)
    {
        fs::remove_all(sandbox.DataFolder());
        std::atomic<int> ready = 0;
        std::array<std::string, 3> failures;
        {
            // The threads are joined at the end of this block. Only then are the failures read,
            // and each thread writes to its own string, so they need no lock.
            std::vector<std::jthread> servers;
            for (std::string& failure : failures)
                servers.emplace_back([&] {
                    ++ready;
                    // Holds each thread until all three have arrived, so that they open the store
                    // as nearly at once as possible.
                    while (ready < static_cast<int>(failures.size()))
                    {
                    }
                    try
                    {
                        Store store(sandbox.DataFolder());
                    }
                    catch (const std::exception& error)
                    {
                        failure = error.what();
                    }
                });
        }
        for (const std::string& failure : failures)
            ASSERT_EQ(failure, "") << "round " << round;
        // The store that came out of the race must also open once more and take a write.
        Store later(sandbox.DataFolder());
        later.Accounts().Save(Account{.Id = "a", .UserName = "Ada"});
    }
}

// What a store says when it is opened by someone who may only read the data folder: a user who is not its owner.
std::string OpenedAsAReader(const fs::path& folder)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    // The child gives up its rights for good, so the opening happens there and the test keeps its
    // own. What the store said comes back through the pipe.
    if (fork() == 0)
    {
        std::string said = "opened";
        // Permissions do not hold root back, so a test run as root first takes other ids. The
        // group goes first, because after setuid the process may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            said = "still the owner";
        else
            try
            {
                Store store(folder);
            }
            catch (const std::exception& error)
            {
                said = error.what();
            }
        (void)!write(channel[1], said.data(), said.size());
        // The child must not return, or it would run the rest of the test a second time. Unlike
        // exit, _exit also leaves alone the output buffers and exit handlers that it inherited.
        _exit(0);
    }
    // While this process holds a writing end too, the read below would never see the end of the
    // pipe.
    close(channel[1]);
    std::string said;
    // A size of 0 means that the child has ended and stops the loop. A size of -1, as when a
    // signal interrupts the read, counts as true: it adds nothing and the read is tried again.
    for (char buffer[256]; const ssize_t size = read(channel[0], buffer, sizeof buffer);)
        said.append(buffer, std::max<ssize_t>(size, 0));
    close(channel[0]);
    wait(nullptr);
    return said;
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenIsRefusedAndNoneIsMadeWhereNoneCanBe)
{
    Filled();
    // Held open, as by a server that has been killed: its journal is there, and a reader could open the store.
    Store held(sandbox.DataFolder());
    const fs::path empty = sandbox.Folder / "empty";
    fs::create_directories(empty);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // On a folder the execute right is the right to pass through it, so the reader reaches the
    // files but can make none.
    const auto open = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const char* part : {"", "-wal", "-shm"})
        fs::permissions(File(part), readOnly);
    // The sandbox's own folder is among them because mkdtemp opens it to its owner alone, and
    // another user would not even get as far as the data folder.
    for (const fs::path& folder : {sandbox.Folder, sandbox.DataFolder(), empty})
        fs::permissions(folder, open);
    const std::string bytes = ReadFile(File());

    EXPECT_THAT(OpenedAsAReader(sandbox.DataFolder()),
                HasSubstr(File().string() + " cannot be opened (it cannot be written)"));
    EXPECT_EQ(ReadFile(File()), bytes);
    // In the system's words, too.
    EXPECT_EQ(OpenedAsAReader(empty),
              "No store can be made in " + empty.string() + " (its file cannot be made: Permission denied)");
    EXPECT_TRUE(fs::is_empty(empty));
    // Without the right to write, the sandbox could not delete its contents. The checks above are
    // all EXPECT, so a failed one still lets the test get here.
    for (const fs::path& folder : {sandbox.Folder, sandbox.DataFolder(), empty})
        fs::permissions(folder, fs::perms::owner_all);
}

// Deep folders are allowed far beyond what the store's file may lie in; such a folder is named, and a store moved into
// one is left as it is.
TEST_F(StoreTest, AFolderTooDeepForTheStoreIsSaidToBeSoAndLeftAsItIs)
{
    // Each name stays below the 255 bytes that common file systems allow, while three of them make
    // a path of more than 600.
    const std::string name(200, 'd');
    const fs::path deep = sandbox.Folder / name / name / name;
    fs::create_directories(deep);
    const auto refusal = [](const fs::path& folder) {
        try
        {
            Store store(folder);
        }
        catch (const std::exception& error)
        {
            return std::string(error.what());
        }
        return std::string("opened");
    };
    EXPECT_THAT(refusal(deep / "new"),
                HasSubstr("No store can be made in " + (deep / "new").string() + " (its path is longer than the "));
    // The folder is there by now, as is_empty would throw otherwise, but no file or draft has been
    // left in it.
    EXPECT_TRUE(fs::is_empty(deep / "new"));

    Filled();
    const std::string bytes = ReadFile(File());
    // The store is closed, so the whole folder can move. It was made under a short path and is now
    // met under one that is too long.
    fs::rename(sandbox.DataFolder(), deep / "moved");
    EXPECT_THAT(refusal(deep / "moved"), HasSubstr("server.sqlite cannot be opened (its path is longer than"));
    EXPECT_EQ(ReadFile(deep / "moved/server.sqlite"), bytes);
}

TEST_F(StoreTest, DeferredCommitsReachTheDiskTogetherAtTheFlush)
{
    // With deferred commits, Commit only adds the account to the open group, and it is Flush that
    // brings the group to the disk.
    const auto saveAccount = [](Store& store, const char* id) {
        Transaction transaction = store.Begin();
        store.Accounts().Save(Account{.Id = id, .UserName = id});
        transaction.Commit();
    };
    {
        Store store(sandbox.DataFolder());
        store.DeferCommits();
        EXPECT_FALSE(store.HasUnsaved());
        saveAccount(store, "a");
        saveAccount(store, "b");
        {
            // A step that fails takes only itself back.
            Transaction orphan = store.Begin();
            EXPECT_THROW(store.Profiles().SaveProfile("nobody", "{}"), StoreError);
        }
        // The orphan's transaction ended without a Commit and was undone, but the two accounts
        // before it still wait in the group.
        EXPECT_TRUE(store.HasUnsaved());
        store.Flush();
        EXPECT_FALSE(store.HasUnsaved());
        // The block closes the store without another flush. Closing does not save the open group,
        // so this account must be missing below.
        saveAccount(store, "never flushed");
    }
    Store store(sandbox.DataFolder());
    EXPECT_TRUE(store.Accounts().Find("a"));
    EXPECT_TRUE(store.Accounts().Find("b"));
    EXPECT_FALSE(store.Accounts().Find("never flushed"));
}

// A disk that fails to sync the journal for a moment, after the commit has been written to it, fails the flush, and the
// answers say that nothing has changed. So it must stay unchanged: a crash before the next write would otherwise leave
// a journal whose commit the next start plays in.
TEST_F(StoreTest, ACommitWhoseSyncFailedIsNotBroughtBackByACrash)
{
    // Has to stand before the store: the store then opens through it and closes before it goes.
    SyncFailsOnce disk;
    Store store(sandbox.DataFolder());
    store.DeferCommits();
    const auto save = [&](const char* id) {
        Transaction transaction = store.Begin();
        store.Accounts().Save(Account{.Id = id, .UserName = id});
        transaction.Commit();
    };
    // The journal holds a commit already, so the next is added to it.
    save("before");
    store.Flush();
    save("refused");
    // Armed only now, so that no journal sync before this flush can take the failure.
    disk.Arm();
    EXPECT_THROW(store.Flush(), StoreError);

    // What a crash at this moment would leave on the disk.
    const fs::path crashed = sandbox.DataFolder() / "crashed";
    fs::create_directories(crashed);
    // The -shm file is left out on purpose: it is only an index of the journal, and SQLite builds
    // it again from the journal when it opens the copy.
    for (const char* part : {"", "-wal"})
        if (fs::exists(File(part)))
            fs::copy_file(File(part), crashed / ("server.sqlite" + std::string(part)));
    Store afterACrash(crashed);
    EXPECT_TRUE(afterACrash.Accounts().Find("before"));
    EXPECT_FALSE(afterACrash.Accounts().Find("refused"));

    // The store must go on working after the failed flush, and the next commit must not carry the
    // refused one along.
    save("after");
    store.Flush();
    for (const auto& [id, isThere] : {std::pair("before", true), {"refused", false}, {"after", true}})
        EXPECT_EQ(store.Accounts().Find(id).has_value(), isThere) << id;
}

// A commit that fails loses the whole group. Nothing more joins it until a flush has reported the loss.
TEST_F(StoreTest, AGroupOfDeferredCommitsIsLostWholeAndItsLossIsReportedOnce)
{
    fs::create_directories(sandbox.DataFolder());
    // Works on a bare connection, since the test needs tables whose foreign key can be broken on
    // purpose.
    Connection connection(File());
    connection.Script("CREATE TABLE parents (id INTEGER PRIMARY KEY);"
                      "CREATE TABLE children (parent INTEGER NOT NULL REFERENCES parents);");
    connection.DeferCommits();
    const auto children = [&] { return connection.FindText("SELECT count(*) FROM children").value(); };
    // The orphan is caught only when the group commits.
    const auto addOrphan = [&] {
        Transaction transaction(connection);
        // Puts the check off from the INSERT to the commit of the whole group. SQLite drops this
        // setting at each such commit or rollback, so it is set anew each time.
        connection.Script("PRAGMA defer_foreign_keys = ON");
        connection.Execute("INSERT INTO children VALUES (8)");
        transaction.Commit();
    };
    // Sound in itself, as child 7 has its parent 7. Sharing a group with child 8, which has none,
    // is what loses it.
    const auto addFamily = [&] {
        Transaction transaction(connection);
        connection.Execute("INSERT INTO parents VALUES (7)");
        connection.Execute("INSERT INTO children VALUES (7)");
        transaction.Commit();
    };

    // In the first round Flush meets the broken key itself. In the second SaveNow meets it, and
    // Flush only reports a loss that has already happened.
    for (const bool savesAtOnce : {false, true})
    {
        addFamily();
        addOrphan();
        if (savesAtOnce)
        {
            EXPECT_THROW(connection.SaveNow(), StoreError);
            // Refused although the family is sound: it would otherwise be saved while the caller
            // does not yet know that the commits before it are gone.
            EXPECT_THROW(addFamily(), StoreError);
            // Stays true with nothing left to save, so that a caller who asks first still calls
            // Flush and hears of the loss.
            EXPECT_TRUE(connection.HasUnsaved());
        }
        try
        {
            connection.Flush();
            ADD_FAILURE() << "saved an orphan";
        }
        catch (const StoreError& error)
        {
            // Only the first report knows the reason.
            EXPECT_EQ(std::string(error.what()).ends_with("FOREIGN KEY constraint failed"), !savesAtOnce)
                << error.what();
        }
        EXPECT_FALSE(connection.HasUnsaved());
        // The family is gone with the orphan, and its parent too, or the next round's parent 7
        // would be a duplicate key.
        EXPECT_EQ(children(), "0");
    }
    // With the loss reported, the connection takes commits again: this family is saved, and its
    // one child is the only row.
    addFamily();
    connection.Flush();
    EXPECT_EQ(children(), "1");
}
}
}
