#pragma once

#include "model/meta/database/ISubtypes.h"
#include "utility/Enum.h"

#include <memory>

namespace GameEngine
{
class User;
struct RewardReport;

// What a gameplay answer says beyond the profile and the rewards.
class AdditionalData : public ISubtypes
{
public:
    DESCRIBED(AdditionalData);
};

enum class LevelRewardType
{
    Main,
    SupportPlace,
    Sub
};
ENUM_NAMES(LevelRewardType, Main, SupportPlace, Sub)

// What finishing a level has yielded.
class CompleteLevelData : public AdditionalData
{
public:
    DESCRIBED(CompleteLevelData);

    bool CollectedMainReward = false;
    bool CollectedSPKey = false;
    bool CollectedSPLB = false;
    GameEngine::LevelRewardType LevelRewardType = GameEngine::LevelRewardType::Main;
};

// The payload of the server's answer to every gameplay request. Any of its members may be null.
struct GenericGameplayData
{
    DESCRIBED(GenericGameplayData);

    std::shared_ptr<GameEngine::User> User;
    std::shared_ptr<GameEngine::RewardReport> RewardReport;
    std::shared_ptr<GameEngine::AdditionalData> AdditionalData;

    template <class T>
    std::shared_ptr<T> GetAdditionalData() const
    {
        return std::dynamic_pointer_cast<T>(AdditionalData);
    }

    template <class T>
    std::shared_ptr<T> SetAdditionalData(std::shared_ptr<T> data)
    {
        AdditionalData = data;
        return data;
    }
};
}
