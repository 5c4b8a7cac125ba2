#pragma once

#include "utility/time/DateTime.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A thin layer over SQLite. Statements are literals and values are always bound, so no input can become SQL.
namespace Server
{
// The store cannot be read or written. This is the operator's problem, and no fault of the request.
struct StoreError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// SQL that is known at compile time.
struct Sql
{
    consteval Sql(const char* text) : Text(text) {}

    const char* Text;
};

// One run of a prepared statement.
class Rows
{
public:
    explicit Rows(sqlite3_stmt* statement);

    // Moves to the next row. False when there is none.
    bool Next();

    std::int64_t Integer(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    Utility::DateTime Time(int column) const;

private:
    friend class Connection;

    void Bind(std::int64_t value);
    void Bind(std::string_view text);
    void Bind(Utility::DateTime time) { Bind(time.Ticks()); }
    void BindNull();
    void Check(int result) const;

    template <class E>
        requires std::is_enum_v<E>
    void Bind(E value)
    {
        Bind(static_cast<std::int64_t>(value));
    }

    template <class T>
    void Bind(const std::optional<T>& value)
    {
        value ? Bind(*value) : BindNull();
    }

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _statement;
    int _bound = 0;
};

// An open database file. It belongs to one thread.
class Connection
{
public:
    // A new file is readable by its owner only. A commit returns once it would survive a power cut, unless commits are
    // deferred.
    explicit Connection(const std::filesystem::path& file);

    // SQLite opens a file that may not be written for reading only, and then refuses every write.
    bool IsReadOnly() const;

    // From now on a write transaction's commit is saved only by the next Flush, in one commit with every other since,
    // so that many share the cost of reaching the disk. Until then it is all or nothing: once any of it is lost, every
    // transaction that begins is refused until a Flush has reported the loss.
    void DeferCommits() { _deferring = true; }
    // Whether there is work that a Flush has yet to save, or a loss that it has yet to report.
    bool HasUnsaved() const { return _group != Group::None; }
    // Saves at once everything committed so far, or throws if it is lost. A loss stays until a Flush reports it.
    void SaveNow();
    // Ends the group: saves everything committed since the last Flush, or throws if all of that is lost.
    void Flush();

    // The values go to the statement's parameters in order. A statement has one run at a time.
    template <class... Values>
    Rows Query(Sql sql, const Values&... values)
    {
        Rows rows(Prepare(sql));
        (rows.Bind(values), ...);
        return rows;
    }

    template <class... Values>
    void Execute(Sql sql, const Values&... values)
    {
        Query(sql, values...).Next();
    }

    // The first column of the first row, if there is one.
    template <class... Values>
    std::optional<std::string> FindText(Sql sql, const Values&... values)
    {
        Rows rows = Query(sql, values...);
        return rows.Next() ? rows.OptionalText(0) : std::nullopt;
    }

    // Several statements, without parameters.
    void Script(Sql sql);
    std::int64_t LastRowId() const;

private:
    friend class Transaction;

    enum class Group
    {
        None,
        Open,
        Lost
    };

    sqlite3_stmt* Prepare(Sql sql);
    bool IsInTransaction() const;
    // Rolls back whatever is open, and keeps the loss for the next Flush to report.
    void LoseGroup();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _database;
    bool _deferring = false;
    Group _group = Group::None;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> _statements;
};

// Everything between its creation and Commit happens entirely or not at all.
class Transaction
{
public:
    enum class Kind
    {
        // Holds the file's one write lock from the start, so that it never has to give way halfway.
        Write,
        // Sees one state of the file throughout, and keeps no writer waiting. Several lookups in one of these take the
        // file's locks once rather than once each.
        Read
    };

    explicit Transaction(Connection& connection, Kind kind = Kind::Write);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Connection& _connection;
    // A step within the connection's group of deferred commits, rather than a transaction of its own.
    bool _isStep = false;
    bool _isCommitted = false;
};
}
