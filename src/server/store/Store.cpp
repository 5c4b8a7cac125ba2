#include "server/store/Store.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Server
{
namespace
{
constexpr int SchemaVersion = 1;

// Times are ticks of 100 nanoseconds from the year 1, in UTC.
constexpr Sql Schema = R"(
    CREATE TABLE accounts (
        id TEXT PRIMARY KEY,
        user_name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        email TEXT UNIQUE COLLATE NOCASE,
        password_hash TEXT,
        roles INTEGER NOT NULL,
        is_verified INTEGER NOT NULL,
        is_developer INTEGER NOT NULL,
        is_test_ads INTEGER NOT NULL
    ) WITHOUT ROWID;

    CREATE TABLE external_logins (
        provider INTEGER NOT NULL,
        subject TEXT NOT NULL,
        account TEXT NOT NULL REFERENCES accounts,
        PRIMARY KEY (provider, subject),
        UNIQUE (account, provider)
    ) WITHOUT ROWID;

    CREATE TABLE tokens (
        hash TEXT PRIMARY KEY,
        kind INTEGER NOT NULL,
        account TEXT NOT NULL REFERENCES accounts,
        expires INTEGER NOT NULL
    ) WITHOUT ROWID;
    CREATE INDEX tokens_by_account ON tokens (account, kind, expires);

    CREATE TABLE profiles (account TEXT PRIMARY KEY REFERENCES accounts, json TEXT NOT NULL);
    CREATE TABLE tutorials (account TEXT PRIMARY KEY REFERENCES accounts, text TEXT NOT NULL);
    CREATE TABLE uploads (kind INTEGER PRIMARY KEY, json TEXT NOT NULL);

    CREATE TABLE log_transactions (
        id INTEGER PRIMARY KEY,
        caller TEXT NOT NULL,
        profile TEXT NOT NULL,
        time INTEGER NOT NULL
    );
    CREATE TABLE log_entries (
        transaction_id INTEGER NOT NULL REFERENCES log_transactions,
        position INTEGER NOT NULL,
        json TEXT NOT NULL,
        PRIMARY KEY (transaction_id, position)
    ) WITHOUT ROWID;

    PRAGMA user_version = 1;
)";

std::filesystem::path FileIn(const std::filesystem::path& folder)
{
    return folder / "server.sqlite";
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
        fsync(descriptor);
    close(descriptor);
}

// Held until the end of its scope. Where the folder cannot be locked, nothing waits.
class FolderLock
{
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : _descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (_descriptor >= 0)
            while (flock(_descriptor, LOCK_EX) != 0 && errno == EINTR)
            {
            }
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock()
    {
        if (_descriptor >= 0)
            close(_descriptor);
    }

private:
    int _descriptor;
};

// A new store is built under another name and moved into place with its tables. So a store that holds nothing has
// lost what it held, and is refused like any other damage; what a crash leaves of a draft held nothing yet.
void MakeFile(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    const fs::path draft = file.string() + ".new";
    for (const char* part : {"", "-journal", "-wal", "-shm"})
        fs::remove(draft.string() + part);
    try
    {
        Connection connection(draft);
        Transaction transaction(connection);
        connection.Script(Schema);
        transaction.Commit();
        // The tables are in the journal now, whose name is the draft's. Only once they are in the file itself can it
        // be moved: a disk that fills up meanwhile would leave a file without them, which no server could open.
        if (connection.FindText("PRAGMA wal_checkpoint(TRUNCATE)") != "0")
            throw StoreError("its tables could not be written into its file");
    }
    catch (const StoreError& error)
    {
        // There is no file yet, so this is no damage to report.
        throw std::runtime_error("No store can be made in " + folder.string() + " (" + error.what() + ")");
    }
    // Never over a store that another server has made meanwhile. Some file systems have no links.
    if (link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST)
        fs::remove(draft);
    else
        fs::rename(draft, file);
    SyncFolder(folder);
}

// The store's file in the folder, made if there is none; one that has lost what it held is refused.
std::filesystem::path PrepareFile(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    if (fs::create_directories(folder))
        fs::permissions(folder, fs::perms::owner_all);
    // Servers that start together on a new folder take turns, so that none removes or links another's draft: the later
    // ones find the store that the first has made.
    const FolderLock lock(folder);
    const fs::path file = FileIn(folder);
    if (fs::exists(file) && !fs::is_regular_file(file))
        throw StoreError("it is not a plain file");
    // Opening it would write to it.
    if (fs::exists(file) && fs::file_size(file) == 0)
        throw StoreError("it is empty");
    if (fs::exists(file))
        return file;
    // Without its file, the journal would be played into a new one.
    if (const fs::path journal = file.string() + "-wal"; fs::exists(journal) && fs::file_size(journal) > 0)
        throw StoreError("the file is missing, but its journal " + journal.string() + " is there");

    MakeFile(folder, file);
    return file;
}
}

Store::Store(const std::filesystem::path& dataFolder)
try : _connection(PrepareFile(dataFolder))
{
    // Writing to a damaged file would destroy what can still be rescued from it.
    if (_connection.FindText("PRAGMA quick_check(1)") != "ok")
        throw StoreError("it is damaged");
    if (_connection.IsReadOnly())
        throw StoreError("it cannot be written");

    Transaction transaction = Begin();
    const int version = std::stoi(_connection.FindText("PRAGMA user_version").value());
    if (version > SchemaVersion)
        throw StoreError("it was written by a newer server");
    if (version == 0)
        throw StoreError("it holds no profiles");
    transaction.Commit();
}
catch (const StoreError& error)
{
    throw StoreError("The saved profiles in " + FileIn(dataFolder).string() + " cannot be opened (" + error.what() +
                     "). The file has been left as it is.");
}
}
