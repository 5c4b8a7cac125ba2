#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/meta/database/IDatabaseObject.h"
#include "model/meta/progress/SupportPlaceNodeConfig.h"
#include "utility/collections/LiveSequence.h"
#include "utility/collections/OrderedMap.h"

#include <typeinfo>

namespace GameEngine
{
class User;

// One map of the campaign: a graph of levels, support places and links that grows like a tree from its entry, with the
// episode's place in the campaign and the difficulty settings of its battles.
class EpisodeConfig final : public IDatabaseObject, public IOrderable
{
public:
    DESCRIBED(EpisodeConfig);

    struct NodeState
    {
        bool Completed = false;
        bool MainRewardReceived = false;
    };

    // What starting a level costs, and what a win there can yield.
    struct LevelStartInfo
    {
        int StaminaCost = 0;
        bool CanGetMainReward = false;
        bool CanGetSpKey = false;
        bool CanGetSpLb = false;
    };

    GameEngine::VisualId VisualId;
    // The episode that must be completed first.
    std::optional<std::string> PrevEpisode;
    Utility::OrderedMap<std::string, std::shared_ptr<BaseNodeConfig>> Nodes;
    std::shared_ptr<GameEngine::DifficultyConfig> DifficultyConfig;
    std::shared_ptr<GameEngine::DifficultyModConfig> DifficultyModConfig;
    GameEngine::DifficultyActivationSettings DifficultyActivationSettings;
    std::optional<std::string> MetricId;

    // Null when the episode has no such node, or it is not a T.
    template <class T = BaseNodeConfig>
    std::shared_ptr<T> TryFind(const std::optional<std::string>& nodeGuid) const
    {
        return std::dynamic_pointer_cast<T>(FindNode(nodeGuid));
    }
    // The same into the caller's variable: false, and null in it, when that node is missing or not a T.
    template <class T>
    bool TryFind(const std::optional<std::string>& nodeGuid, std::shared_ptr<T>& foundNode) const
    {
        foundNode = TryFind<T>(nodeGuid);
        return foundNode != nullptr;
    }

    template <class T>
    struct NodesOf
    {
        const EpisodeConfig* Episode = nullptr;

        std::size_t Count() const { return Episode ? Episode->Nodes.size() : 0; }
        std::shared_ptr<T> At(std::size_t index) const
        {
            return std::dynamic_pointer_cast<T>((Episode->Nodes.begin() + index)->second);
        }
        bool Wanted(std::size_t index) const
        {
            const BaseNodeConfig* node = (Episode->Nodes.begin() + index)->second.get();
            // The same answer, many times quicker: every action settles every episode.
            if constexpr (std::is_final_v<T>)
                return node && typeid(*node) == typeid(T);
            else
                return dynamic_cast<const T*>(node) != nullptr;
        }
    };
    // The nodes that are a T, in the order of the map. It reads the map as it is walked, not when it is made.
    template <class T>
    using NodeList = Utility::LiveSequence<NodesOf<T>>;
    template <class T>
    NodeList<T> GetNodes() const
    {
        return NodeList<T>({this});
    }

    std::shared_ptr<EntryNodeConfig> EntryNode() const;
    std::shared_ptr<ExitNodeConfig> ExitNode() const;
    NodeList<LevelNodeConfig> Levels() const;
    NodeList<SupportPlaceNodeConfig> SupportPlaces() const;

    bool IsEpisodeOpen(const User& user) const;
    // By the flag in the profile, which the server sets...
    bool IsEpisodeComplete(const User& user) const;
    // ...once this, which asks the levels, is true.
    bool IsEpisodeCompleteReal(const User& user) const;

    // By node GUID, for the entry and the levels, links and exit that can be reached from it.
    Utility::OrderedMap<std::string, NodeState> GetNodeStates(const User& user) const;
    LevelStartInfo GetLevelStartInfo(const std::string& episodeGuid, const std::string& levelGuid,
                                     const User& user) const;

private:
    std::shared_ptr<BaseNodeConfig> FindNode(const std::optional<std::string>& nodeGuid) const;
};
}
