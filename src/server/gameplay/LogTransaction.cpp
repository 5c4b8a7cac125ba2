#include "server/gameplay/LogTransaction.h"

#include "model/meta/database/SerializationUtils.h"

namespace Server
{
using namespace GameEngine;

LogTransaction::LogTransaction(TransactionType type) : _type(type)
{
    Enqueue(std::make_shared<TransactionBeginEntry>(type));
}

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
