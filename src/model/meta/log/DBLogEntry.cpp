/*
 * Maps a log row and its transaction to short JSON names, and turns the row's text back into a
 * typed entry on demand.
 */
#include "model/meta/log/DBLogEntry.h"

#include "model/meta/database/SerializationUtils.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(DbTransaction)
{
    FIELD(Id).Named("id");
    FIELD(AuthenticatedUserId).Named("au");
    FIELD(UserProfileId).Named("pr");
}

DESCRIBE(DBLogEntry)
{
    FIELD(DbTransaction).Named("tra");
    FIELD(DateTime).Named("dt");
    FIELD(Data).Named("dat");
}

std::shared_ptr<LogEntryBase> DBLogEntry::LogEntry() const
{
    // Once an entry is cached, a later change to Data no longer reaches it.
    if (!_logEntry && Data && !Data->empty())
        _logEntry = SerializationUtils::DeserializeObject<LogEntryBase>(*Data);
    return _logEntry;
}
}
