/*
 * Applies the effects of one request to a user's profile: it takes payment, hands out rewards and
 * brings progress up to date. The answer holds the profile that `User` refers to, so what a
 * request changes is also what goes back. Charges and grants share one transaction log, which
 * Settle does not use.
 */
#include "server/gameplay/Action.h"

#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyCost.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"

namespace Server
{
using namespace GameEngine;

namespace
{
template <class Progress>
const std::shared_ptr<Progress>& FindOrAdd(Utility::OrderedMap<std::string, std::shared_ptr<Progress>>& records,
                                           const std::string& guid)
{
    auto& record = records[guid];
    // A null record is filled in too, so callers may dereference the result.
    if (!record)
        record = std::make_shared<Progress>(guid);
    return record;
}
}

// `User` refers into `Answer`, so `Answer` must stay declared before it; the profile must not be
// null.
Action::Action(std::shared_ptr<GameEngine::User> user, TransactionType type)
    : Answer{std::move(user)}, User(*Answer.User), Log(type)
{
}

void Action::Charge(const std::string& currencyGuid, int price, int agreedPrice)
{
    // With an agreed price of 100, a price of 80 takes 80, while 120 is refused before anything is
    // taken.
    if (price > agreedPrice)
        throw Refusal("The price is {0}, not {1}", price, agreedPrice);
    Charge(currencyGuid, price);
}

void Action::Charge(const std::optional<std::string>& currencyGuid, int price)
{
    // What costs nothing can be had without ever having held the currency.
    if (price > 0)
        User.Inventory.ConsumeCurrencyItem(currencyGuid.value_or(""), price, false, &Log);
}

void Action::Charge(const CurrencyCost& cost)
{
    if (!cost.IsEmpty())
        Charge(cost.Currency->Guid, cost.Amount);
}

void Action::Grant(const std::shared_ptr<RewardConfig>& reward)
{
    RewardReport::Builder builder;
    User.AddReward(reward, &builder, &Log);
    Report(reward, builder);
}

void Action::Report(const std::shared_ptr<RewardConfig>& reward, const RewardReport::Builder& builder)
{
    const auto report = builder.Build();
    // An empty report leaves the answer as it was; any other replaces the report of an earlier
    // call.
    if (report->Rewards.empty())
        return;
    User.AddDoubleReward(reward, report, &Log);
    Answer.RewardReport = report;
}

void Action::Settle()
{
    for (const auto& episode : Database::Get<EpisodeConfig>())
    {
        EpisodeProgress& progress = *FindOrAdd(User.Episodes, episode->Guid);
        // Completion is kept once reached, even if the episode would no longer count as complete.
        progress.Completed = progress.Completed || episode->IsEpisodeCompleteReal(User);

        // No request starts a support place's timer: it runs from the moment the place is unlocked or emptied.
        for (const auto& place : episode->SupportPlaces())
        {
            const auto state = GetStateInfo(FindOrAdd(progress.SupportPlaces, place->Guid), place, User);
            if (state.State == SupportPlaceState::Unlocked)
                SS_StartOpening(state);
        }
    }
}
}
