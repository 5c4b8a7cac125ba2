/*
 * Turns a reward asset into the model's reward config and checks the asset against the database.
 * Fill copies the plain fields and leaves the part that depends on Type to UnwrapAdditionalInfo.
 * Validate also branches on Type, and a result of false means that no problem was found. Filling
 * does not run these checks.
 */
#include "data-assets/rewards/RewardConfigWrapper.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/rewards/LootBoxWrappers.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/UpgradeableItemPrototype.h"

namespace Game
{
namespace
{
using GameEngine::RewardType;

// Makes the record on first use and returns the same one afterwards.
template <class T>
T& GetOrCreate(std::shared_ptr<T>& record)
{
    if (!record)
        record = std::make_shared<T>();
    return *record;
}

// The index counts from 0, so an empty second entry is reported as "[1]: Null reward".
bool ReportNullReward(std::string& sb, std::size_t index)
{
    return Report(sb, Utility::Format("[{0}]: Null reward", index));
}
}

DESCRIBE(RewardConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(Type, Guid, Amount, AllowOverflow, Rewards, MaxDoubleRewards, RandomRewards, Content);
}

void RewardConfigWrapper::Fill(Config& config)
{
    config.Type = Type;
    config.Guid = Guid;
    config.Amount = Amount;
    config.AllowOverflow = AllowOverflow;
    config.AdditionalRewardInfo = UnwrapAdditionalInfo();
}

// Refills the record kept for the current Type and shares it with the config, so a config from an
// earlier fill that points to it sees the new values. Types without extra data give null.
std::shared_ptr<GameEngine::AdditionalRewardInfo> RewardConfigWrapper::UnwrapAdditionalInfo()
{
    switch (Type)
    {
    case RewardType::Lootbox:
        GetOrCreate(_lootBoxRewardInfo).LootBoxRewardGuid = GetGuidSafe(Content);
        return _lootBoxRewardInfo;
    case RewardType::Random:
        UnwrapWeighted(RandomRewards, GetOrCreate(_randomRewardInfo).Rewards);
        // The pointer is set by now, because GetOrCreate ran in the line above.
        _randomRewardInfo->MaxDoubleRewards = MaxDoubleRewards;
        return _randomRewardInfo;
    case RewardType::Multiple:
        Utility::Unwrap(Rewards, GetOrCreate(_multipleRewardInfo).Rewards);
        _multipleRewardInfo->MaxDoubleRewards = MaxDoubleRewards;
        return _multipleRewardInfo;
    default: return nullptr;
    }
}

// Checks that Guid is filled in, exists in the database and names a record of the Expected class.
// A currency reward that holds a loot box's GUID passes the first two checks and is reported by
// the third.
template <class Expected>
bool RewardConfigWrapper::ValidateGuid(std::string& sb) const
{
    if (Guid.empty())
        return Report(sb, "Guid is empty");
    const auto found = GameEngine::Database::Get(Guid);
    if (!found)
        return Report(sb, "Guid " + Guid + " not found in database");
    if (!dynamic_cast<const Expected*>(found.get()))
        return Report(sb, "Guid " + Guid + " refferenced " + found->SubType() + ", but expected " +
                              Expected::Schema().Name());
    return false;
}

bool RewardConfigWrapper::Validate(std::string& sb)
{
    switch (Type)
    {
    case RewardType::Currency: return ValidateGuid<GameEngine::CurrencyPrototype>(sb);
    case RewardType::StaticItem: return ValidateGuid<GameEngine::UpgradeableItemPrototype>(sb);
    case RewardType::Lootbox:
        // Content is looked at only when ValidateGuid found nothing.
        return ValidateGuid<GameEngine::LootBoxPrototype>(sb) || (!Content && Report(sb, "LootBox content not set"));
    case RewardType::Multiple: return ValidateMultiple(sb);
    case RewardType::Random: return ValidateRandom(sb);
    default: return false;
    }
}

// Stops at the first bad entry. It looks only at the type of each subreward and does not validate
// what is inside it. A Random subreward is allowed.
bool RewardConfigWrapper::ValidateMultiple(std::string& sb) const
{
    for (std::size_t i = 0; i < Rewards.size(); ++i)
    {
        const RewardConfigWrapper* reward = Rewards[i].Get();
        if (!reward)
            return ReportNullReward(sb, i);
        if (reward->Type == RewardType::Empty)
            return Report(sb, reward->Name() + ": Empty subrewards not supported");
        if (reward->Type == RewardType::Multiple)
            return Report(sb, reward->Name() + ": Multiple typed subrewards not supported");
    }
    return false;
}

// Stricter than ValidateMultiple about nesting, but Empty is allowed, so a draw may give nothing.
// Together the two rules limit nesting to a Multiple that holds a Random that holds simple
// rewards, and no reward that keeps them can contain itself.
bool RewardConfigWrapper::ValidateRandom(std::string& sb) const
{
    for (std::size_t i = 0; i < RandomRewards.size(); ++i)
    {
        const RewardConfigWrapper* reward = RandomRewards[i].Value.Get();
        if (!reward)
            return ReportNullReward(sb, i);
        if (reward->Type == RewardType::Multiple || reward->Type == RewardType::Random)
            return Report(sb, reward->Name() + ": Multiple or Random typed subrewards not supported");
    }
    return false;
}
}
