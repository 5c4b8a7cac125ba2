#pragma once

#include "model/meta/log/LogEntries.h"
#include "utility/time/DateTime.h"

#include <memory>

namespace GameEngine
{
// The transaction that a row of the log belongs to.
struct DbTransaction
{
    DESCRIBED(DbTransaction);

    int Id = 0;
    std::optional<std::string> AuthenticatedUserId;
    std::optional<std::string> UserProfileId;
};

// One stored row of the transaction log: an entry as JSON text, with its transaction and its time.
class DBLogEntry
{
public:
    DESCRIBED(DBLogEntry);

    // The row's number in the store. It is not part of the JSON.
    int Id = 0;
    std::shared_ptr<GameEngine::DbTransaction> DbTransaction;
    Utility::DateTime DateTime;
    std::optional<std::string> Data;

    // Read from Data on first use. Null while Data is empty.
    std::shared_ptr<LogEntryBase> LogEntry() const;

private:
    mutable std::shared_ptr<LogEntryBase> _logEntry;
};
}
