/*
 * Stores an action as one transaction row with its entries in numbered rows beneath it, and reads
 * them back joined, one result per entry. An action without entries therefore does not show up in
 * Find. Append opens no transaction, so its inserts hold together only inside the caller's.
 */
#include "server/store/LogStore.h"

namespace Server
{
using GameEngine::DBLogEntry;
using GameEngine::DbTransaction;

void LogStore::Append(const std::string& callerId, const std::string& profileId, Utility::DateTime time,
                      const std::vector<std::string>& entries)
{
    _connection.Execute("INSERT INTO log_transactions (caller, profile, time) VALUES (?, ?, ?)", callerId, profileId,
                        time);
    // Taken before the entries go in, since a later insert may change it.
    const std::int64_t id = _connection.LastRowId();
    for (std::int64_t position = 0; position < std::ssize(entries); ++position)
        _connection.Execute("INSERT INTO log_entries VALUES (?, ?, ?)", id, position, entries[position]);
}

std::vector<DBLogEntry> LogStore::Find(const LogFilter& filter)
{
    constexpr Sql query = R"(
        SELECT id, caller, profile, time, json FROM log_transactions JOIN log_entries ON transaction_id = id
        WHERE (?1 IS NULL OR profile = ?1) AND (?2 IS NULL OR caller = ?2) AND (?3 IS NULL OR id = ?3)
          AND (?4 IS NULL OR time >= ?4) AND (?5 IS NULL OR time <= ?5)
        ORDER BY time * ?6, id * ?6, position * ?6 LIMIT ?7)";
    // Multiplying by -1 turns the order round: times 100 and 200 sort as -200 and -100, so 200
    // comes first. The limit applies after sorting and counts entries, so it may cut a transaction
    // short.
    const int direction = filter.NewestFirst ? -1 : 1;

    std::vector<DBLogEntry> found;
    Rows rows = _connection.Query(query, filter.ProfileId, filter.CallerId, filter.TransactionId, filter.From,
                                  filter.To, direction, MaxRows);
    while (rows.Next())
    {
        DBLogEntry& row = found.emplace_back();
        row.DbTransaction =
            std::make_shared<DbTransaction>(static_cast<int>(rows.Integer(0)), rows.Text(1), rows.Text(2));
        row.DateTime = rows.Time(3);
        row.Data = rows.Text(4);
    }
    return found;
}
}
