#pragma once

#include "model/meta/log/DBLogEntry.h"
#include "server/store/Sqlite.h"

#include <vector>

namespace Server
{
// Which rows of the log are wanted. A member without a value lets everything through.
struct LogFilter
{
    std::optional<std::string> ProfileId;
    std::optional<std::string> CallerId;
    std::optional<int> TransactionId;
    std::optional<Utility::DateTime> From;
    std::optional<Utility::DateTime> To;
    bool NewestFirst = false;
};

// The transaction log: what each action did, and who asked for it.
class LogStore
{
public:
    // An answer must fit in memory. Whoever needs more narrows the filter and asks again.
    static constexpr int MaxRows = 10'000;

    explicit LogStore(Connection& connection) : _connection(connection) {}

    void Append(const std::string& callerId, const std::string& profileId, Utility::DateTime time,
                const std::vector<std::string>& entries);
    std::vector<GameEngine::DBLogEntry> Find(const LogFilter& filter);

private:
    Connection& _connection;
};
}
