#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "data-assets/map/MapNodes.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "utility/collections/LiveSequence.h"

namespace Game
{
class DifficultyConfigWrapper;
class DifficultyModConfigWrapper;
class EpisodeVisualIdWrapper;
}

namespace MapTree
{
// One episode's map: levels, chests, gates and decoration, growing like a tree from the entry. It builds the model's
// EpisodeConfig, and works out how each node looks to a given player.
class MapTreeGraph : public Game::PlainDatabaseAsset<GameEngine::EpisodeConfig>,
                     public Utility::IValidate,
                     public GameEngine::IOrderable
{
public:
    DESCRIBED(MapTreeGraph);

    // This many uncompleted levels in a row hide the next.
    static constexpr int VisibleDist = 2;

    struct NodeState
    {
        bool Visible = false;
        bool Unlocked = false;
        bool Completed = false;
        bool IsMainBranch = false;
        bool MainRewardReceived = false;
        bool HaveSupportPlaceKey = false;
        bool HaveSupportPlaceLB = false;
        GameEngine::SupportPlaceStateInfo SupportPlaceStateInfo;

        bool Highlighted() const { return Visible && Unlocked && !Completed && IsMainBranch; }
    };
    using NodeStates = Utility::OrderedMap<BaseNode*, std::shared_ptr<NodeState>>;

    Engine::AssetRef<Game::EpisodeVisualIdWrapper> VisualId;
    std::vector<std::shared_ptr<BaseNode>> Nodes;
    // Unset for the first.
    Engine::AssetRef<MapTreeGraph> PrevEpisode;
    Engine::AssetRef<Game::DifficultyConfigWrapper> DifficultyConfig;
    Engine::AssetRef<Game::DifficultyModConfigWrapper> DifficultyModConfig;
    GameEngine::DifficultyActivationSettings DifficultyActivationSettings;

    // Null when no node has that GUID, or the one that has it is not a T.
    template <class T = BaseNode>
    T* FindNode(const std::optional<std::string>& guid) const
    {
        return dynamic_cast<T*>(LookUp(guid));
    }
    bool TryFindNode(const std::optional<std::string>& guid, BaseNode*& node) const;

    template <class T>
    struct NodesOf
    {
        const MapTreeGraph* Graph = nullptr;

        std::size_t Count() const { return Graph ? Graph->Nodes.size() : 0; }
        T* At(std::size_t index) const { return dynamic_cast<T*>(Graph->Nodes[index].get()); }
        bool Wanted(std::size_t index) const { return At(index) != nullptr; }
    };
    // The nodes that are a T, in the order of the list. It reads the list as it is walked, not when it is made.
    template <class T>
    Utility::LiveSequence<NodesOf<T>> GetNodes() const
    {
        return Utility::LiveSequence<NodesOf<T>>({this});
    }
    // The first of each, or null.
    MapTree::EntryNode* EntryNode() const;
    MapTree::ExitNode* ExitNode() const;

    void AddNode(int insertIndex, std::shared_ptr<BaseNode> baseNode);
    void RemoveNode(const BaseNode* baseNode);

    // Refills the table with new states: the tree depth first, then decoration and chests in the order of the list.
    void GetNodeStates(const GameEngine::User& user, NodeStates& dict) const;

    bool IsEpisodeOpen(const GameEngine::User& user) const;
    // By the flag in the profile...
    bool IsEpisodeComplete(const GameEngine::User& user) const;
    // ...and by asking the levels.
    bool IsEpisodeCompleteReal(const GameEngine::User& user) const;

    bool Validate(std::string& sb) override;

private:
    void Fill(Config& config) override;
    BaseNode* LookUp(const std::optional<std::string>& guid) const;

    mutable std::unordered_map<std::string, BaseNode*> _nodesCache;
    // Kept between computations so a walk allocates nothing once the map has been drawn; two walks on one graph
    // therefore must not overlap.
    mutable std::vector<BaseNode*> _nodesStack;
    mutable NodeStates _nodesDict;
};

// Names a node of an episode in designer data. It is written [episode, node].
struct NodeGuidWrapper
{
    DESCRIBED(NodeGuidWrapper);

    Engine::AssetRef<MapTreeGraph> Episode;
    std::optional<std::string> Node;

    GameEngine::NodeGuid NodeGuid() const { return {Game::GetGuidSafe(Episode), Node}; }
    GameEngine::NodeGuid Unwrap() const { return NodeGuid(); }
};
}
