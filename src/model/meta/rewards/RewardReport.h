#pragma once

#include "model/meta/rewards/RewardInfo.h"

#include <memory>
#include <vector>

namespace GameEngine
{
// What one action of the server has granted, line by line, for the reward screen.
struct RewardReport
{
    DESCRIBED(RewardReport);

    // Collects lines so that each currency appears once, however many grants touched it. The fragments of an exchange
    // keep a line of their own.
    class Builder
    {
    public:
        void Add(const RewardInfo& rewardInfo);
        // Items, boxes and exchanges first, then the currencies. The builder keeps its content.
        std::shared_ptr<RewardReport> Build() const;
        void Clear();

    private:
        std::vector<RewardInfo> _stackedRewards;
        std::vector<RewardInfo> _notStatckedRewards;
    };

    std::vector<RewardInfo> Rewards;
    // Some line is offered for doubling.
    bool HaveDouble = false;
};
}
