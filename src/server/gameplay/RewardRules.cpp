#include "server/gameplay/Rules.h"

#include "model/meta/conditions/ConditionPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/log/ProgressEntries.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemCost.h"
#include "server/gameplay/Worth.h"
#include "utility/Saturating.h"

namespace Server::Rules
{
using namespace GameEngine;

namespace
{
void ChargePaidSpin(Action& action, const RandomRewardCost& cost, int agreedAmount, int paidBuyCount)
{
    if (!cost.IsPaidAvailable)
        throw Refusal("There are no more paid spins");
    // A repeated request would otherwise buy the next spin too.
    if (paidBuyCount != cost.PaidBuyCount)
        throw Refusal("{0} spins have been bought, not {1}", cost.PaidBuyCount, paidBuyCount);
    if (!cost.PaidCost.IsEmpty())
        action.Charge(cost.PaidCost.Currency->Guid, cost.PaidCost.Amount, agreedAmount);
}
}

void DoubleReward(Action& action, int lineIndex)
{
    const auto& report = action.User.DoubleRewardrReport;
    if (!report || lineIndex < 0 || lineIndex >= std::ssize(report->Rewards) ||
        report->Rewards[lineIndex].DoubleState != DoubleState::CanDouble)
        throw Refusal("Reward {0} cannot be doubled", lineIndex);

    RewardInfo& line = report->Rewards[lineIndex];
    // A line that gave nothing would be paid for and come again as nothing.
    const int amount = Utility::Saturating::Subtract(line.NewAmount, line.OldAmount);
    if (amount <= 0)
        throw Refusal("Reward {0} cannot be doubled: it gave nothing", lineIndex);
    // Nor is a view taken for a doubling that would add nothing now: to a full allowance, or to a balance at the most
    // that it can hold.
    const auto again =
        std::make_shared<RewardConfig>(RewardConfig{.Guid = line.RewardGuid, .Amount = amount, .AllowOverflow = true});
    if (IsSureToGrantNothing(again, action.User.Inventory))
        throw Refusal("Reward {0} cannot be doubled: it would give nothing now", lineIndex);
    if (const auto& cost = Database::DBConfig().DoubleRewardCost)
        action.Charge(cost->Main());
    action.User.Inventory.AddCurrencyItem(line.RewardGuid, amount, true, &action.Log);
    line.DoubleState = DoubleState::Doubled;
}

void SpinWheel(Action& action, bool isPaid, int agreedAmount, int paidBuyCount)
{
    User& user = action.User;
    const auto& wheel = Database::DBConfig().RandomRewardPlaceConfig;
    if (!wheel || !IsUnsetOrMet(wheel->UnlockCondition, user))
        throw Refusal("The random reward is locked");
    const auto draw = user.RandomRewardPlaceSpan;
    if (!draw || !draw->IsValid(*wheel))
        throw Refusal("The draw of random rewards is out of date");

    // The player pays to spin the draw that is shown, which must hold a prize that can land and give something.
    const auto isWorthless = [&](int position) {
        const WeightedReward& prize = wheel->RewardConfigs[position];
        return !(prize.Probability > 0) || IsSureToGrantNothing(prize.Value, user.Inventory);
    };
    if (std::ranges::all_of(draw->RewardsIndexes, isWorthless))
        throw Refusal("The draw of random rewards would give nothing now");

    const RandomRewardCost cost = RandomRewardPlaceSpan::GetRandomRewardCost(user);
    if (isPaid)
        ChargePaidSpin(action, cost, agreedAmount, paidBuyCount);
    else
        action.Charge(cost.FreeCost);

    auto& entry = action.Log.Add<RandomRewardEntry>();
    entry.Indexes = draw->RewardsIndexes;
    entry.IsPaid = isPaid;
    entry.PaidBuyCount = draw->PaidBuyCount;
    action.Grant(draw->Get(*wheel, entry.RewardIndex.emplace()));
    user.RandomRewardPlaceSpan = wheel->Trim(isPaid ? cost.PaidBuyCount + 1 : 0);
}
}
