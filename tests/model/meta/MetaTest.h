#pragma once

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/log/ILogTransaction.h"
#include "model/meta/profile/User.h"
#include "utility/GameEngineException.h"

#include <gmock/gmock.h>

namespace GameEngine
{
using SerializationUtils::DeserializeObject;
using SerializationUtils::SerializeObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Utility::DateTime;
using Utility::TimeSpan;

// Keeps the log entries that a rule writes, so that a test can read them back.
class RecordingTransaction : public ILogTransaction
{
public:
    // The entries since the last call, as JSON.
    std::vector<std::string> Take();
    void EndTransaction(bool isSuccess) override {}

private:
    void Enqueue(std::shared_ptr<LogEntryBase> logEntry) override { _entries.push_back(std::move(logEntry)); }

    std::vector<std::shared_ptr<LogEntryBase>> _entries;
};

// A new player in the small game of SampleDatabase.json, on a clock that only the test moves.
class MetaTest : public testing::Test
{
protected:
    MetaTest();
    ~MetaTest() override;

    void Wait(double seconds) { now = now.AddSeconds(seconds); }
    void Give(const std::string& currency, int amount);
    int Balance(const std::string& currency) const;
    void Complete(const std::string& level, const std::string& episode = "first");
    static std::shared_ptr<RewardConfig> Reward(std::string_view json);

    // The rule throws exactly this, and has neither changed the profile nor logged anything.
    void ExpectRefused(const std::string& message, const std::function<void()>& rule);

    DateTime now{2031, 5, 4, 12, 0, 0, Utility::DateTimeKind::Utc};
    std::shared_ptr<User> user = std::make_shared<User>();
    Inventory& inventory = user->Inventory;
    RecordingTransaction tt;
    RewardReport::Builder builder;
    // Warnings and errors.
    std::vector<std::string> logged;
    // The errors among them.
    std::vector<std::string> loggedErrors;
};
}
