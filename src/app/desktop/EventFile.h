#pragma once

#include "app/services/Metrics.h"

#include <filesystem>

namespace Game
{
// An analytics service that stays on this machine: one JSON object a line. When the file is full it replaces the one
// before, so the two together stay bounded.
class EventFile : public Metrics::IEventLogger
{
public:
    static constexpr std::uintmax_t LargestSize = 512 * 1024;

    // A file of that name in the data folder's analytics/.
    explicit EventFile(const std::string& name);

    void Init(const std::string& userId) override { _userId = userId; }
    void SendEvent(const std::string& eventName, const Metrics::Values& eventValues) override;

private:
    std::filesystem::path _file;
    std::string _userId;
};

// Knows no account, and also hears of every game that starts and ends.
class PublisherLogger : public EventFile
{
public:
    PublisherLogger() : EventFile("publisher") {}

    void Init(const std::string&) override {}
    void GameStarted(const std::string& levelId) override;
    void GameFinished(bool levelComplete, float score, const std::string& levelId) override;
};

struct EngineAnalyticsLogger : EventFile
{
    EngineAnalyticsLogger() : EventFile("engine") {}
};

struct AttributionLogger : EventFile
{
    AttributionLogger() : EventFile("attribution") {}
};
}
