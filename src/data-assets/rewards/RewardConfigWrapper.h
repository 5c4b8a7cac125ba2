#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/meta/rewards/RewardConfig.h"

namespace Game
{
class LootBoxRewardWrapper;

// Anything that a player can be given. Its Type decides which of the other fields count.
class RewardConfigWrapper : public PlainAsset<GameEngine::RewardConfig>, public Utility::IValidate
{
public:
    DESCRIBED(RewardConfigWrapper);

    // Written [weight, reward].
    using RandomRewardConfigWrapper =
        Utility::ProbabilityValueWrapper<Engine::AssetRef<RewardConfigWrapper>, std::shared_ptr<Config>>;

    GameEngine::RewardType Type = GameEngine::RewardType::Currency;
    // The currency, ship, weapon or loot box.
    std::string Guid;
    int Amount = 0;
    bool AllowOverflow = false;
    // For Multiple.
    std::vector<Engine::AssetRef<RewardConfigWrapper>> Rewards;
    // For Multiple and Random.
    int MaxDoubleRewards = 0;
    // For Random.
    std::vector<RandomRewardConfigWrapper> RandomRewards;
    // For Lootbox.
    Engine::AssetRef<LootBoxRewardWrapper> Content;

    // The database must have been built.
    bool Validate(std::string& sb) override;

private:
    void Fill(Config& config) override;
    std::shared_ptr<GameEngine::AdditionalRewardInfo> UnwrapAdditionalInfo();
    template <class Expected>
    bool ValidateGuid(std::string& sb) const;
    bool ValidateMultiple(std::string& sb) const;
    bool ValidateRandom(std::string& sb) const;

    std::shared_ptr<GameEngine::MultipleRewardInfo> _multipleRewardInfo;
    std::shared_ptr<GameEngine::RandomRewardInfo> _randomRewardInfo;
    std::shared_ptr<GameEngine::LootBoxRewardInfo> _lootBoxRewardInfo;
};
}
