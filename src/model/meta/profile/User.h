#pragma once

#include "model/meta/inventory/Inventory.h"
#include "model/meta/profile/LevelSession.h"
#include "model/meta/profile/PlayerShipFitData.h"
#include "model/meta/progress/EpisodeProgress.h"
#include "model/meta/progress/LevelProgress.h"
#include "model/meta/rewards/RewardReport.h"

namespace Utility
{
class Node;
}

namespace GameEngine
{
class EpisodeConfig;
class LevelNodeConfig;
class ShopItemPrototype;
struct RandomRewardPlaceSpan;

// The player's profile: everything that the server keeps for one player. The server changes it in place and sends a
// whole new copy with every answer; the client only reads it.
class User
{
public:
    DESCRIBED(User);

    struct CompletedLevel
    {
        NodeGuid Guid;
        std::shared_ptr<EpisodeConfig> Episode;
        std::shared_ptr<LevelNodeConfig> Level;
    };

    GameEngine::Inventory Inventory;
    std::vector<PlayerShipFitData> ShipFits;
    Utility::OrderedMap<std::string, std::shared_ptr<EpisodeProgress>> Episodes;
    Utility::OrderedMap<NodeGuid, std::shared_ptr<LevelProgress>> Levels;
    int SessionCount = 0;
    Utility::DateTime SessionStartTime;
    Utility::DateTime CreationTime;
    // The level being played, if any.
    std::shared_ptr<GameEngine::LevelSession> LevelSession;
    // The last report in which lines were offered for doubling.
    std::shared_ptr<RewardReport> DoubleRewardrReport;
    // The current draw of the wheel.
    std::shared_ptr<GameEngine::RandomRewardPlaceSpan> RandomRewardPlaceSpan;

    // The live form of the stored fit at that position.
    std::shared_ptr<PlayerShipFit> GetFit(int id) const;

    // Null for what the player has not touched yet.
    std::shared_ptr<EpisodeProgress> FindEpisode(const std::optional<std::string>& episodeGuid) const;
    std::shared_ptr<LevelProgress> FindLevel(const NodeGuid& level) const;
    std::shared_ptr<SupportPlaceProgress> FindSupportPlace(const std::string& episodeGuid,
                                                           const std::string& nodeGuid) const;
    bool IsEpisodeCompleted(const std::optional<std::string>& episodeGuid) const;
    bool IsLevelCompleted(const NodeGuid& level) const;
    // The completed level that lies furthest into the campaign.
    std::optional<CompletedLevel> TryFindLastCompletedLevel() const;
    // The same into the caller's variables, which are emptied when nothing is completed.
    bool TryFindLastCompletedLevel(NodeGuid& nodeGuid, std::shared_ptr<EpisodeConfig>& episodeConfig,
                                   std::shared_ptr<LevelNodeConfig>& levelConfig) const;

    // Server side. Grants a reward (null is none) and adds a line for each change to the builder, if there is one.
    // A loot box without a free slot is dropped; an item that is already owned becomes its fragments.
    void AddReward(const std::shared_ptr<RewardConfig>& rewardConfig, RewardReport::Builder* builder,
                   ILogTransaction* tt);
    void AddShopItem(const ShopItemPrototype& shopItem, RewardReport::Builder* builder, ILogTransaction* tt);
    // Server side. Offers random lines of the report for doubling, as many as the reward allows. False if none.
    bool AddDoubleReward(const std::shared_ptr<RewardConfig>& rewardConfig,
                         const std::shared_ptr<RewardReport>& rewardReport, ILogTransaction* tt);

    // Version 0 kept stamina beside the inventory; from version 1 it is a currency like the others.
    static void Migrate_1(Utility::Node& data);
};

// Raised by the client after it has replaced its signed-in user.
struct UserUpdateEventArgs
{
    std::shared_ptr<GameEngine::User> User;
};
}
