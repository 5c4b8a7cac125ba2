#pragma once

#include "model/meta/database/ISubtypes.h"
#include "model/meta/progress/NodeGuid.h"
#include "utility/collections/IOrderable.h"

#include <memory>
#include <vector>

// The nodes of an episode's map. They name each other by their GUIDs within the episode; a link that leads nowhere is
// null. The support place has a file of its own.
namespace GameEngine
{
struct RewardConfig;

class BaseNodeConfig : public ISubtypes
{
public:
    DESCRIBED(BaseNodeConfig);

    std::string Guid;
    std::string Name;
    std::string EpisodeGuid;

    GameEngine::NodeGuid NodeGuid() const { return {EpisodeGuid, Guid}; }
    const std::string& Key() const { return Guid; }
};

class EntryNodeConfig final : public BaseNodeConfig
{
public:
    DESCRIBED(EntryNodeConfig);

    // The nodes with which the episode begins.
    std::vector<std::string> Entries;
};

class ExitNodeConfig final : public BaseNodeConfig
{
public:
    DESCRIBED(ExitNodeConfig);

    // The node whose completion completes the episode.
    std::optional<std::string> Exit;
};

// Its Order is its position within the episode.
class LevelNodeConfig final : public BaseNodeConfig, public IOrderable
{
public:
    DESCRIBED(LevelNodeConfig);

    std::optional<std::string> Prev;
    // Several, where the road forks.
    std::vector<std::string> Next;
    std::shared_ptr<RewardConfig> FirstClearReward;
    std::shared_ptr<RewardConfig> ClearReward;
    std::optional<std::string> MetricId;
};

class DecorNodeConfig final : public BaseNodeConfig
{
public:
    DESCRIBED(DecorNodeConfig);
};

class EpisodeLinkNodeConfig final : public BaseNodeConfig
{
public:
    DESCRIBED(EpisodeLinkNodeConfig);

    std::optional<std::string> Prev;
    // The episode that it leads to.
    std::optional<std::string> EpisodeLink;
};
}
