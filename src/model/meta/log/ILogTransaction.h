#pragma once

#include "model/meta/log/LogEntries.h"

#include <memory>

namespace GameEngine
{
// The record of one action of the server: the `tt` that the rules are given. The server implements it.
class ILogTransaction
{
public:
    virtual ~ILogTransaction() = default;

    // Queues the entry and hands it back. It may still be filled in, so it is written only when the transaction ends.
    template <std::derived_from<LogEntryBase> T>
    std::shared_ptr<T> Schedule(std::shared_ptr<T> logEntry)
    {
        Enqueue(logEntry);
        return logEntry;
    }

    std::shared_ptr<TextEntry> ScheduleText(std::string text);
    std::shared_ptr<ErrorEntry> ScheduleError(std::string text);
    std::shared_ptr<ExceptionEntry> ScheduleException(const std::exception& exception);

    virtual void EndTransaction(bool isSuccess) = 0;

protected:
    virtual void Enqueue(std::shared_ptr<LogEntryBase> logEntry) = 0;
};

// Schedules the entry if there is a transaction.
inline void Schedule(ILogTransaction* tt, std::shared_ptr<LogEntryBase> logEntry)
{
    if (tt)
        tt->Schedule(std::move(logEntry));
}

class IGameplayLogger
{
public:
    virtual ~IGameplayLogger() = default;

    virtual std::shared_ptr<ILogTransaction> BeginLogTransaction(TransactionType transactionType,
                                                                 const std::string& userProfileId) = 0;
    virtual std::shared_ptr<ILogTransaction> GetLastTransaction() = 0;
};
}
