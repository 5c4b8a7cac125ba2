#pragma once

#include "model/meta/log/ILogTransaction.h"

#include <vector>

namespace Server
{
// Collects the log entries of one action between a begin and an end entry. Nothing is stored until the action is.
class LogTransaction final : public GameEngine::ILogTransaction
{
public:
    explicit LogTransaction(GameEngine::TransactionType type);

    // A new entry of that class, to be filled in.
    template <class Entry>
    Entry& Add()
    {
        return *Schedule(std::make_shared<Entry>());
    }

    void EndTransaction(bool isSuccess) override;
    // The entries as JSON, in order.
    std::vector<std::string> Rows() const;

private:
    void Enqueue(std::shared_ptr<GameEngine::LogEntryBase> logEntry) override;

    GameEngine::TransactionType _type;
    std::vector<std::shared_ptr<GameEngine::LogEntryBase>> _entries;
};
}
