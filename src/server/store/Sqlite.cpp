#include "server/store/Sqlite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace Server
{
namespace
{
// `create-account` may write to the file while the server runs.
constexpr int BusyTimeoutMilliseconds = 2000;

// A busy server lets go of the file only for moments between its commits, so a writer that waits for it looks again
// every millisecond rather than ever more rarely.
int WaitForTheFile(void*, int tries)
{
    if (tries >= BusyTimeoutMilliseconds)
        return 0;
    usleep(1000);
    return 1;
}

void ThrowUnlessOk(sqlite3* database, int result)
{
    if (result == SQLITE_OK)
        return;
    // SQLite's own words for a failed file operation do not say what failed, such as a full disk.
    const int primary = sqlite3_extended_errcode(database) & 0xff;
    if (const int code = sqlite3_system_errno(database);
        code != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN))
        throw StoreError(std::string(sqlite3_errmsg(database)) + ": " + std::strerror(code));
    throw StoreError(sqlite3_errmsg(database));
}
}

Rows::Rows(sqlite3_stmt* statement) : _statement(statement, sqlite3_reset) {}

void Rows::Check(int result) const
{
    ThrowUnlessOk(sqlite3_db_handle(_statement.get()), result);
}

bool Rows::Next()
{
    const int result = sqlite3_step(_statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Check(result);
    return result == SQLITE_ROW;
}

void Rows::Bind(std::int64_t value)
{
    Check(sqlite3_bind_int64(_statement.get(), ++_bound, value));
}

void Rows::Bind(std::string_view text)
{
    // A null pointer would bind NULL.
    const char* data = text.empty() ? "" : text.data();
    Check(sqlite3_bind_text64(_statement.get(), ++_bound, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Rows::BindNull()
{
    Check(sqlite3_bind_null(_statement.get(), ++_bound));
}

std::int64_t Rows::Integer(int column) const
{
    return sqlite3_column_int64(_statement.get(), column);
}

std::optional<std::string> Rows::OptionalText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
    if (!text)
        return std::nullopt;
    return std::string(text, sqlite3_column_bytes(_statement.get(), column));
}

std::string Rows::Text(int column) const
{
    return OptionalText(column).value_or("");
}

Utility::DateTime Rows::Time(int column) const
{
    return Utility::DateTime(Integer(column), Utility::DateTimeKind::Utc);
}

Connection::Connection(const std::filesystem::path& file) : _database(nullptr, sqlite3_close)
{
    // SQLite opens nothing whose journal's name it cannot hold, and then says only that it cannot open the file.
    constexpr std::string_view Journal = "-journal";
    std::error_code unresolved;
    std::filesystem::path full = std::filesystem::weakly_canonical(file, unresolved);
    if (unresolved)
        full = std::filesystem::absolute(file);
    if (const sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
        files && full.native().size() + Journal.size() > static_cast<std::size_t>(files->mxPathname))
        throw StoreError("its path is longer than the " + std::to_string(files->mxPathname - Journal.size()) +
                         " bytes that the store can take: choose a data folder with a shorter path");

    // SQLite gives its journal files the mode of the database file. The file is made here, so a file that cannot be
    // made is told by the system's reason: SQLite opens it without making it, and would only find it missing.
    if (const int created = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600); created >= 0)
        close(created);
    else if (errno != EEXIST)
        throw StoreError(std::string("its file cannot be made: ") + std::strerror(errno));

    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    _database.reset(database);
    ThrowUnlessOk(database, result);
    sqlite3_busy_handler(database, WaitForTheFile, nullptr);
    Script("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
}

bool Connection::IsReadOnly() const
{
    return sqlite3_db_readonly(_database.get(), "main") == 1;
}

void Connection::Script(Sql sql)
{
    ThrowUnlessOk(_database.get(), sqlite3_exec(_database.get(), sql.Text, nullptr, nullptr, nullptr));
}

std::int64_t Connection::LastRowId() const
{
    return sqlite3_last_insert_rowid(_database.get());
}

sqlite3_stmt* Connection::Prepare(Sql sql)
{
    if (const auto found = _statements.find(sql.Text); found != _statements.end())
        return found->second.get();

    sqlite3_stmt* statement = nullptr;
    ThrowUnlessOk(_database.get(),
                  sqlite3_prepare_v3(_database.get(), sql.Text, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
    _statements.try_emplace(sql.Text, statement, sqlite3_finalize);
    return statement;
}

bool Connection::IsInTransaction() const
{
    return !sqlite3_get_autocommit(_database.get());
}

void Connection::LoseGroup()
{
    if (IsInTransaction())
        sqlite3_exec(_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    _group = Group::Lost;
}

void Connection::SaveNow()
{
    if (_group == Group::Open && IsInTransaction())
    {
        try
        {
            Execute("COMMIT");
            _group = Group::None;
            return;
        }
        catch (const StoreError& error)
        {
            LoseGroup();
            // The commit may be in the journal already, written before the disk failed to keep it, and a crash before
            // the next write would leave it there for the next start to play in, although every answer said that
            // nothing had changed. The journal is emptied into the file, which holds only what was saved before. That
            // cannot be done while another program reads the store, which is waited for as any writer is, nor on a disk
            // that refuses it too: the journal then keeps the commit until the next write passes over it.
            sqlite3_exec(_database.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            // Nothing else tells the operator why.
            throw StoreError(std::string("The work of the last requests could not be saved: ") + error.what());
        }
    }
    if (_group == Group::None)
        return;
    // Also when SQLite has rolled the group back by itself after an error.
    LoseGroup();
    throw StoreError("The work of the last requests was lost before it could be saved");
}

void Connection::Flush()
{
    try
    {
        SaveNow();
    }
    catch (const StoreError&)
    {
        _group = Group::None;
        throw;
    }
}

Transaction::Transaction(Connection& connection, Kind kind) : _connection(connection)
{
    using enum Connection::Group;
    // A lone read needs no group: there is nothing unsaved for it to see.
    _isStep = _connection._deferring && (kind == Kind::Write || _connection._group != None);
    if (!_isStep)
    {
        kind == Kind::Write ? _connection.Execute("BEGIN IMMEDIATE") : _connection.Execute("BEGIN");
        return;
    }

    if (_connection._group == Open && !_connection.IsInTransaction())
        _connection.LoseGroup();
    if (_connection._group == Lost)
        throw StoreError("Earlier work that was to be saved with this was lost");
    if (_connection._group == None)
    {
        _connection.Execute("BEGIN IMMEDIATE");
        _connection._group = Open;
    }
    _connection.Execute("SAVEPOINT step");
}

Transaction::~Transaction()
{
    if (_isStep && !_isCommitted)
    {
        // An error may have rolled back the whole group, and then there is no step to undo.
        sqlite3* database = _connection._database.get();
        if (!_connection.IsInTransaction() ||
            sqlite3_exec(database, "ROLLBACK TO step; RELEASE step", nullptr, nullptr, nullptr) != SQLITE_OK)
            _connection.LoseGroup();
        return;
    }
    // After a commit, and after some errors, there is nothing left to roll back.
    if (!_isStep && _connection.IsInTransaction())
        sqlite3_exec(_connection._database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit()
{
    _isStep ? _connection.Execute("RELEASE step") : _connection.Execute("COMMIT");
    _isCommitted = true;
}
}
