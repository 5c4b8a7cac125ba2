/*
 * Builds the small game world that each test case runs in and takes it down again. The constructor
 * loads the sample database, ties the clock to the fixture, fixes the random seed and hooks in a
 * collecting logger. These settings are global, so the destructor undoes them before the next case
 * starts.
 */
#include "tests/model/meta/MetaTest.h"

#include "model/meta/conditions/CachedConditionPrototype.h"
#include "model/meta/database/IKey.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/rewards/RewardConfig.h"
#include "utility/Log.h"
#include "utility/random/Generator.h"
#include "utility/time/DateTimeService.h"

#include <fstream>

namespace GameEngine
{
namespace
{
// Refers to the fixture's vectors instead of owning them, so it has to leave LOGGERS before they
// die. An error lands in both lists, a warning only in Lines.
struct Collector : Utility::ILogger
{
    Collector(std::vector<std::string>& lines, std::vector<std::string>& errors) : Lines(lines), Errors(errors) {}

    void T(std::string_view, const void*) override {}
    void W(std::string_view message, const void*) override { Lines.emplace_back(message); }
    void E(std::string_view message, const void*) override
    {
        Lines.emplace_back(message);
        Errors.emplace_back(message);
    }

    std::vector<std::string>& Lines;
    std::vector<std::string>& Errors;
};
}

std::vector<std::string> RecordingTransaction::Take()
{
    std::vector<std::string> texts;
    // The exchange empties the member first, so the next call returns only what was logged after
    // this one.
    for (const auto& entry : std::exchange(_entries, {}))
        texts.push_back(SerializeObject(entry));
    return texts;
}

MetaTest::MetaTest()
{
    std::ifstream file("tests/model/meta/SampleDatabase.json");
    Database::Load(std::string(std::istreambuf_iterator<char>(file), {}));
    // The lambda reads the member at each call, so Wait() moves the time for the whole game. It
    // captures this, so it must not outlive the fixture.
    DateTimeService::SetImplementation([this] { return now; });
    Utility::Seeds::Fix(7);
    Utility::Log::LOGGERS.push_back(std::make_shared<Collector>(logged, loggedErrors));
    user->CreationTime = user->SessionStartTime = now;
}

MetaTest::~MetaTest()
{
    Utility::Log::LOGGERS.pop_back();
    Utility::Seeds::SetProvider(nullptr);
    DateTimeService::SetImplementation(nullptr);
    CachedConditionPrototype::SetUseCache(false);
    Database::Init(GameEngine::Database::Objects());
    Database::SetDBConfig(nullptr);
}

void MetaTest::Give(const std::string& currency, int amount)
{
    inventory.AddCurrencyItem(currency, amount, true, nullptr);
}

int MetaTest::Balance(const std::string& currency) const
{
    const auto item = inventory.GetValue<CurrencyItem>(currency);
    return item ? item->Quantity() : 0;
}

void MetaTest::Complete(const std::string& level, const std::string& episode)
{
    Add(user->Levels, std::make_shared<LevelProgress>(LevelProgress{{episode, level}, true, true}));
}

std::shared_ptr<RewardConfig> MetaTest::Reward(std::string_view json)
{
    return DeserializeObject<RewardConfig>(json);
}

void MetaTest::ExpectRefused(const std::string& message, const std::function<void()>& rule)
{
    SCOPED_TRACE(message);
    const std::string before = SerializeObject(user);
    // Drops the entries of earlier steps, or the last check would blame them on the rule.
    tt.Take();
    EXPECT_THAT(rule, testing::ThrowsMessage<GameEngineException>(message));
    EXPECT_EQ(SerializeObject(user), before);
    EXPECT_THAT(tt.Take(), IsEmpty());
}
}
