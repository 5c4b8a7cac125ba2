/*
 * Keeps an action's log as a list of shared entries that become JSON only when Rows is called, so
 * an entry can still be filled in after it was queued.
 */
#include "server/gameplay/LogTransaction.h"

#include "model/meta/database/SerializationUtils.h"
#include "utility/Errors.h"
#include "utility/text/Format.h"

#include <algorithm>

namespace Server
{
using namespace GameEngine;

LogTransaction::LogTransaction(TransactionType type) : _type(type)
{
    // The stored rows keep the name for good; without one they would hold a bare number.
    const auto members = Utility::EnumMembers<TransactionType>();
    // Compared by number, and before the begin entry is queued, so no log can start under a
    // nameless type.
    if (std::ranges::none_of(members, [&](const auto& member) { return member.Value == static_cast<int>(type); }))
        throw Utility::InvalidOperationException(Utility::Format(
            "The TransactionType {0} has no name: give it one in ENUM_NAMES beside it", static_cast<int>(type)));
    Enqueue(std::make_shared<TransactionBeginEntry>(type));
}

// Call it after the last entry and before Rows, as Profiles::Finish does: entries are simply
// appended, so a later one would land behind the end.
void LogTransaction::EndTransaction(bool isSuccess)
{
    Enqueue(std::make_shared<TransactionEndEntry>(_type, isSuccess));
}

void LogTransaction::Enqueue(std::shared_ptr<LogEntryBase> logEntry)
{
    _entries.push_back(std::move(logEntry));
}

std::vector<std::string> LogTransaction::Rows() const
{
    std::vector<std::string> rows;
    for (const auto& entry : _entries)
        rows.push_back(SerializationUtils::SerializeObject(entry));
    return rows;
}
}
