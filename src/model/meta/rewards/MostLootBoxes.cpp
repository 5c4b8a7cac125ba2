#include "model/meta/rewards/MostLootBoxes.h"

#include "model/meta/rewards/RewardConfig.h"
#include "utility/Saturating.h"

#include <unordered_map>

namespace GameEngine
{
namespace
{
using Counts = std::unordered_map<const RewardConfig*, double>;

// Only a positive weight is ever drawn, so a box that cannot be drawn needs no slot. A reward that is shared is
// counted once; one that holds itself counts nothing more where the ring closes, and the grant refuses it.
double MostLootBoxes(const std::shared_ptr<RewardConfig>& reward, Counts& counted)
{
    if (!reward)
        return 0;
    if (const auto found = counted.find(reward.get()); found != counted.end())
        return found->second;
    counted[reward.get()] = 0;

    double count = reward->Type == RewardType::Lootbox ? 1 : 0;
    if (const auto multiple = reward->MultipleRewardInfo(); multiple && reward->Type == RewardType::Multiple)
        for (const auto& part : multiple->Rewards)
            count += MostLootBoxes(part, counted);
    if (const auto random = reward->RandomRewardInfo(); random && reward->Type == RewardType::Random)
        for (const WeightedReward& choice : random->Rewards)
            if (choice.Probability > 0)
                count = std::max(count, static_cast<double>(reward->Amount) * MostLootBoxes(choice.Value, counted));
    return counted[reward.get()] = count;
}
}

int MostLootBoxes(const std::shared_ptr<RewardConfig>& reward)
{
    Counts counted;
    return Utility::Saturating::ToInt(MostLootBoxes(reward, counted));
}
}
