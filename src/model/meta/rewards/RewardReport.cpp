/*
 * Gathers reward lines into a report, merging plain currency lines and leaving the others as they
 * came. Add sorts lines into two lists, and Build copies both into a new report.
 */
#include "model/meta/rewards/RewardReport.h"

#include "utility/json/Fields.h"

#include <algorithm>

namespace GameEngine
{
DESCRIBE(RewardReport)
{
    FIELDS(Rewards, HaveDouble);
}

void RewardReport::Builder::Add(const RewardInfo& rewardInfo)
{
    if (rewardInfo.RewardType != RewardType::Currency || rewardInfo.ExchangeType != ExchangeType::None)
        return _notStatckedRewards.push_back(rewardInfo);

    // Lines must arrive in the order they were granted, because Stack joins the old amount of the
    // first to the new amount of the latest.
    const auto stacked = std::ranges::find(_stackedRewards, rewardInfo.RewardGuid, &RewardInfo::RewardGuid);
    if (stacked != _stackedRewards.end())
        *stacked = stacked->Stack(rewardInfo);
    else
        _stackedRewards.push_back(rewardInfo);
}

std::shared_ptr<RewardReport> RewardReport::Builder::Build() const
{
    auto report = std::make_shared<RewardReport>();
    // HaveDouble keeps its default of false here.
    report->Rewards = _notStatckedRewards;
    report->Rewards.insert(report->Rewards.end(), _stackedRewards.begin(), _stackedRewards.end());
    return report;
}

void RewardReport::Builder::Clear()
{
    _stackedRewards.clear();
    _notStatckedRewards.clear();
}
}
