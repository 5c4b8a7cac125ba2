/*
 * Builds an episode's record from its graph of nodes, and answers questions about the graph and
 * about a user's progress in it. Fill unwraps the nodes into a collection keyed by GUID and marks
 * each with its episode. Lookups go through a cache of plain pointers into Nodes, which AddNode
 * and RemoveNode clear. Validate checks the graph as a whole and then each node.
 */
#include "data-assets/map/MapTreeGraph.h"

#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "model/meta/database/IKey.h"
#include "model/meta/profile/User.h"

#include <set>

namespace MapTree
{
namespace
{
// Works on containers of pointers. Taking the container by reference lets callers pass a
// temporary, which lives until the pointer has been copied out.
template <class Nodes>
auto FirstOrNull(const Nodes& nodes)
{
    const auto first = nodes.begin();
    return first == nodes.end() ? nullptr : *first;
}
}

DESCRIBE(MapTreeGraph)
{
    BASE(Game::DatabaseObjectWrapper);
    FIELDS(VisualId, Nodes, Order, PrevEpisode, DifficultyConfig, DifficultyModConfig, DifficultyActivationSettings);
}

DESCRIBE(NodeGuidWrapper)
{
    FIELDS(Episode, Node);
}

void MapTreeGraph::Fill(Config& config)
{
    SetObjectData(config);
    config.MetricId = MetricId;
    config.VisualId = Game::GetIdSafe(VisualId);
    config.Order = Order;
    config.PrevEpisode = Game::GetGuidSafe(PrevEpisode);
    try
    {
        GameEngine::IKeyExtensions::Unwrap(Nodes, config.Nodes);
    }
    catch (const Utility::ArgumentException&)
    {
        // Keying the nodes has failed, so the list is searched for the GUID to name in the
        // message. The first repeat counts: for a, b, b, a it is b. Empty entries are skipped.
        std::set<std::string> seen;
        std::string twice;
        for (const auto& node : Nodes)
            if (node && !seen.insert(node->GUID).second && twice.empty())
                twice = node->GUID;
        throw Utility::ArgumentException(Place() + ": " + Path() + ": Nodes: two nodes have the GUID " + twice);
    }
    // Node GUIDs are unique only within an episode, so each record also carries that of its
    // episode. config.Guid must be filled by this point.
    for (const auto& [guid, node] : config.Nodes)
        node->EpisodeGuid = config.Guid;
    config.DifficultyConfig = Utility::UnwrapSafe(DifficultyConfig);
    config.DifficultyModConfig = Utility::UnwrapSafe(DifficultyModConfig);
    config.DifficultyActivationSettings = DifficultyActivationSettings;
}

// Gives null for an unset, empty or unknown GUID. Misses are not cached, so they search the whole
// list again.
BaseNode* MapTreeGraph::LookUp(const std::optional<std::string>& guid) const
{
    if (!guid || guid->empty())
        return nullptr;
    if (const auto cached = _nodesCache.find(*guid); cached != _nodesCache.end())
        return cached->second;
    // If two nodes share a GUID, the first in the list wins.
    for (const auto& node : Nodes)
        if (node && node->GUID == *guid)
            return _nodesCache[*guid] = node.get();
    return nullptr;
}

bool MapTreeGraph::TryFindNode(const std::optional<std::string>& guid, BaseNode*& node) const
{
    // Written in either case, so on failure the caller's pointer becomes null.
    node = LookUp(guid);
    return node != nullptr;
}

EntryNode* MapTreeGraph::EntryNode() const
{
    // The type needs its namespace here, because the method of the same name hides it.
    return FirstOrNull(GetNodes<MapTree::EntryNode>());
}

ExitNode* MapTreeGraph::ExitNode() const
{
    return FirstOrNull(GetNodes<MapTree::ExitNode>());
}

void MapTreeGraph::AddNode(int insertIndex, std::shared_ptr<BaseNode> baseNode)
{
    // The size itself is allowed and appends: with three nodes, 0 to 3 are valid and 4 throws.
    if (insertIndex < 0 || insertIndex > std::ssize(Nodes))
        throw Utility::ArgumentOutOfRangeException(Path() + " has no place " + std::to_string(insertIndex));
    Nodes.insert(Nodes.begin() + insertIndex, std::move(baseNode));
    // The new node may now be the first with its GUID, which would make a cached answer wrong.
    _nodesCache.clear();
}

void MapTreeGraph::RemoveNode(const BaseNode* baseNode)
{
    std::erase_if(Nodes, [&](const auto& node) { return node.get() == baseNode; });
    // The cache does not own its nodes, so an entry for the removed one could outlive it.
    _nodesCache.clear();
}

bool MapTreeGraph::IsEpisodeOpen(const GameEngine::User& user) const
{
    // An episode without a predecessor is open from the start. Otherwise only the direct
    // predecessor counts, not the whole chain.
    return !PrevEpisode || PrevEpisode->IsEpisodeComplete(user);
}

bool MapTreeGraph::IsEpisodeComplete(const GameEngine::User& user) const
{
    // Relies on what the user's profile has recorded, whereas IsEpisodeCompleteReal works it out
    // from the node states.
    return user.IsEpisodeCompleted(AssetGuid);
}

bool MapTreeGraph::IsEpisodeCompleteReal(const GameEngine::User& user) const
{
    // Fills the member that the next line searches, so the order matters. An exit without a state
    // counts as not completed.
    GetNodeStates(user, _nodesDict);
    const auto* exit = _nodesDict.Find(ExitNode());
    return exit && (*exit)->Completed;
}

bool MapTreeGraph::Validate(std::string& sb)
{
    bool found = !EntryNode() && Game::Report(sb, "No entry node");
    found |= !ExitNode() && Game::Report(sb, "No exit node");
    // Goes on after a problem, so that one run collects the messages of all nodes in sb.
    for (const auto& node : Nodes)
        found |= node ? node->Validate(sb) : Game::Report(sb, "Null node");
    return found;
}
}
