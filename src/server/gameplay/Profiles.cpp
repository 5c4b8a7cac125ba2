#include "server/gameplay/Profiles.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "server/Clock.h"
#include "server/gameplay/Rules.h"
#include "server/store/Store.h"
#include "utility/Log.h"

namespace Server
{
using namespace GameEngine;

namespace
{
std::shared_ptr<User> Read(std::string_view json)
{
    auto user = SerializationUtils::DeserializeObject<User>(json);
    if (!user)
        throw Refusal("The profile is null");
    return user;
}

// A stored profile that cannot be read is nothing that its player could mend: the operator is told whose it is.
std::shared_ptr<User> ReadStored(const std::string& accountId, std::string_view json)
{
    try
    {
        return Read(json);
    }
    catch (const Utility::Exception& error)
    {
        throw std::runtime_error(Utility::Format("The stored profile of {0} cannot be read, and is left as it is: {1}",
                                                 accountId, error.what()));
    }
}

// The JSON text of an answer whose profile has just been written as storedUser: that text is used as it is, rather
// than writing the profile a second time. The profile is the answer's first member, so the rest of the answer is
// written around an empty one.
std::string AnswerText(GenericGameplayData answer, const std::string& storedUser)
{
    constexpr std::string_view emptyHead = R"({"User":null)";
    const auto user = std::move(answer.User);
    const std::string rest = SerializationUtils::SerializeObject(answer);
    if (!user || !rest.starts_with(emptyHead))
    {
        answer.User = user;
        return SerializationUtils::SerializeObject(answer);
    }
    return R"({"User":)" + storedUser + rest.substr(emptyHead.size());
}
}

std::string Profiles::Play(const std::string& accountId, TransactionType type, const Rule& rule)
{
    Transaction transaction = _store.Begin();
    const std::string json = Get(accountId);
    auto kept = _kept.Take(accountId, json);
    Action action(kept ? std::move(kept) : ReadStored(accountId, json), type);
    rule(action);
    std::string stored = Finish(accountId, accountId, action);
    transaction.Commit();

    // A rule that throws has changed its copy halfway: only a stored one is kept.
    auto user = action.Answer.User;
    std::string answer = AnswerText(std::move(action.Answer), stored);
    _kept.Keep(accountId, std::move(stored), std::move(user));
    return answer;
}

std::shared_ptr<User> Profiles::StartSession(const std::string& accountId, std::string_view defaultProfile)
{
    Transaction transaction = _store.Begin();
    const auto stored = _store.Profiles().FindProfile(accountId);
    Action action(stored ? ReadStored(accountId, *stored) : Read(defaultProfile), TransactionType::StartSession);
    if (!stored)
        Rules::StartNewProfile(action.User);
    Rules::StartSession(action);
    Finish(accountId, accountId, action);
    transaction.Commit();
    return action.Answer.User;
}

std::string Profiles::Get(const std::string& accountId)
{
    auto json = _store.Profiles().FindProfile(accountId);
    if (!json)
        throw Refusal("There is no profile: the account has never started a session");
    return std::move(*json);
}

void Profiles::Replace(const std::string& callerId, const std::string& accountId, std::string_view json)
{
    Check(json);
    Transaction transaction = _store.Begin();
    Rewrite(callerId, accountId, json);
    transaction.Commit();
}

std::vector<std::string> Profiles::MigrateAll(const std::string& callerId)
{
    std::vector<std::string> unreadable;
    Transaction transaction = _store.Begin();
    for (const std::string& accountId : _store.Profiles().AccountsWithProfile())
    {
        try
        {
            Rewrite(callerId, accountId, Get(accountId));
        }
        catch (const Utility::Exception& failure)
        {
            Utility::Log::E(Utility::Format("The profile of {0} was not migrated: {1}", accountId, failure.what()));
            unreadable.push_back(accountId);
        }
    }
    transaction.Commit();
    return unreadable;
}

void Profiles::Check(std::string_view json)
{
    Action trial(Read(json), TransactionType::None);
    const Inventory& inventory = trial.User.Inventory;
    if (inventory.LBBoughtSlots() < 0 || LBNeedToBuySlotsCount(inventory) < 0)
        throw Refusal("The profile has bought {0} loot-box slots, which cannot be", inventory.LBBoughtSlots());
    // A box whose content is unknown could never be opened, and would keep its slot for good.
    for (const auto& box : inventory.LootBoxes())
        if (box && !Database::Get<LootBoxRewardPrototype>(box->ContentGuid()))
            throw Refusal("The profile holds a loot box whose content {0} is not in the database", box->ContentGuid());
    Rules::StartSession(trial);
    trial.Settle();
}

void Profiles::Rewrite(const std::string& callerId, const std::string& accountId, std::string_view json)
{
    Action action(Read(json), TransactionType::UpdateProfile);
    Finish(callerId, accountId, action);
}

std::string Profiles::Finish(const std::string& callerId, const std::string& accountId, Action& action)
{
    action.Settle();
    action.Log.EndTransaction(true);
    std::string stored = SerializationUtils::SerializeObject(action.User);
    _store.Profiles().SaveProfile(accountId, stored);
    _store.Log().Append(callerId, accountId, Now(), action.Log.Rows());
    return stored;
}
}
