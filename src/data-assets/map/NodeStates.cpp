/*
 * Turns an episode's graph and one player's progress into a table of node states. The walk starts
 * at the entry node and follows GUIDs from node to node through a stack. A node's state enters the
 * table before its successors are taken off the stack, because they read it to learn whether they
 * are unlocked. A second pass over the node list adds decoration and support places. It has to
 * come last, since a support place also writes its key and LB marks into the level states that the
 * first pass made.
 */
#include "data-assets/map/MapTreeGraph.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"

#include <string_view>
#include <unordered_set>

namespace MapTree
{
namespace
{
using NodeState = MapTreeGraph::NodeState;
using Guid = std::optional<std::string>;

// One computation of an episode's node states. A node is always worked out after the one that leads to it.
class StateWalk
{
public:
    StateWalk(const MapTreeGraph& graph, const GameEngine::User& user, MapTreeGraph::NodeStates& states,
              std::vector<BaseNode*>& nodesStack)
        : _graph(graph), _user(user), _states(states), _nodesStack(nodesStack)
    {
    }

    void Run()
    {
        _states.Clear();
        // Starting with assign also drops whatever an interrupted walk left on the stack. A graph
        // without an entry puts a null here, which VisitTreeNode passes over, so the tree part
        // stays empty.
        for (_nodesStack.assign({_graph.EntryNode()}); !_nodesStack.empty();)
        {
            BaseNode* node = _nodesStack.back();
            _nodesStack.pop_back();
            // VisitTreeNode may already have pushed the successors, but they are popped only after
            // this Add, so they find the state of the node before them.
            if (const auto state = VisitTreeNode(node))
                Add(node, *state);
        }

        for (const auto& node : _graph.Nodes)
        {
            if (dynamic_cast<DecorNode*>(node.get()))
                Add(node.get(), {.Visible = true});
            else if (auto* place = dynamic_cast<SupportPlaceNode*>(node.get()))
                Add(place, VisitSupportPlace(*place));
        }
    }

private:
    // Copies the state into a new shared object, so a state that a caller kept from an earlier
    // table is not changed by this walk.
    void Add(BaseNode* node, const NodeState& state) { _states.Add(node, std::make_shared<NodeState>(state)); }

    // Gives the state inside the table, not a copy, so VisitSupportPlace can change it. Null when
    // the GUID is unset or unknown, or when its node has no state yet.
    NodeState* StateOf(const Guid& guid) const
    {
        const auto* state = _states.Find(_graph.FindNode(guid));
        return state ? state->get() : nullptr;
    }

    // A node without a state counts as not completed.
    bool IsCompleted(const Guid& guid) const
    {
        const NodeState* state = StateOf(guid);
        return state && state->Completed;
    }

    // The last GUID pushed is the first popped: with successors A and B, the branch of B is walked
    // before A. A GUID that names no node pushes a null, which the walk skips.
    void Push(const std::vector<std::string>& guids)
    {
        for (const std::string& guid : guids)
            _nodesStack.push_back(_graph.FindNode(guid));
    }

    // Works out one node from the states already in the table and queues what follows it. The
    // result is empty for null and for kinds that are not part of the tree, and these get no state
    // here.
    std::optional<NodeState> VisitTreeNode(const BaseNode* node)
    {
        if (const auto* entry = dynamic_cast<const EntryNode*>(node))
        {
            Push(entry->Entries);
            // The entry counts as completed, which is what unlocks the first levels and ends the
            // count in IsVisible. It is not marked visible.
            return NodeState{.Unlocked = true, .Completed = true, .IsMainBranch = true};
        }
        if (const auto* exit = dynamic_cast<const ExitNode*>(node))
        {
            const bool reached = IsCompleted(exit->Exit);
            return NodeState{.Unlocked = reached, .Completed = reached, .IsMainBranch = true};
        }
        if (const auto* link = dynamic_cast<const EpisodeLinkNode*>(node))
        {
            const bool reached = IsCompleted(link->Prev);
            // Completed stays false, so a link that is reached and has Highlight set remains
            // Highlighted.
            return NodeState{.Visible = reached, .Unlocked = reached, .IsMainBranch = link->Highlight};
        }
        if (const auto* level = dynamic_cast<const LevelNode*>(node))
        {
            Push(level->Next);
            // Progress is kept under the episode and the level together. A level without progress
            // is neither completed nor rewarded.
            const auto progress = _user.FindLevel({_graph.AssetGuid, level->GUID});
            return NodeState{.Visible = IsVisible(*level),
                             .Unlocked = IsCompleted(level->Prev),
                             .Completed = progress && progress->Completed,
                             .IsMainBranch = IsMainBranch(),
                             .MainRewardReceived = progress && progress->MainRewardReceived};
        }
        return std::nullopt;
    }

    // Counts uncompleted nodes backwards from the level and gives up at VisibleDist. With entry,
    // A, B, C in a row and nothing completed, A counts 0 and B counts 1, so both show; C counts B
    // and A, reaches 2 and is hidden. Once A is completed, C counts only B and appears. The limit
    // also ends the loop when levels form a ring.
    bool IsVisible(const LevelNode& level) const
    {
        int uncompleted = 0;
        for (const LevelNode* step = &level; step && !IsCompleted(step->Prev);
             step = _graph.FindNode<LevelNode>(step->Prev))
            if (++uncompleted == MapTreeGraph::VisibleDist)
                return false;
        return true;
    }

    // The one answer makes every level, side branches too, count as the main branch. It needs the exit node, which
    // a graph that reaches no level may lack.
    bool IsMainBranch()
    {
        // Worked out for the first level that asks and kept for the rest of this walk; an empty
        // optional means not asked yet.
        if (!_exitLeadsToEntry)
            _exitLeadsToEntry = ExitLeadsToEntry();
        return *_exitLeadsToEntry;
    }

    // Follows Prev back from the level that the exit names. Once the node is not a level, the
    // remaining steps leave it as it is, and a null node gives false.
    bool ExitLeadsToEntry() const
    {
        const BaseNode* node = _graph.FindNode(Utility::Require(_graph.ExitNode(), "The episode's exit node").Exit);
        // The count only ends a ring of levels.
        for (std::size_t steps = 0; steps < _graph.Nodes.size(); ++steps)
            if (const auto* level = dynamic_cast<const LevelNode*>(node))
                node = _graph.FindNode(level->Prev);
        return dynamic_cast<const EntryNode*>(node) != nullptr;
    }

    // Works out the place's own state and, on the way, marks the levels it names. Those levels
    // need their states first, so this runs after the tree walk.
    NodeState VisitSupportPlace(SupportPlaceNode& place) const
    {
        const auto config = std::static_pointer_cast<GameEngine::SupportPlaceNodeConfig>(place.Unwrap());
        const auto progress = _user.FindSupportPlace(_graph.AssetGuid, config->Guid);
        GameEngine::SupportPlaceStateInfo info;
        // Without progress the info keeps its defaults, and the key question below is still asked
        // with them.
        if (progress)
            info = GameEngine::GetStateInfo(progress, config, _user);

        for (const GameEngine::LevelNodeProbability& entry : place.LevelNodes)
            if (NodeState* level = StateOf(entry.LevelNode))
                level->HaveSupportPlaceKey = GameEngine::CanGetKey(info, entry.LevelNode);
        // Each level is asked once: a damaged profile may name the same ones a hundred thousand times.
        std::unordered_set<std::string_view> asked;
        // The set holds views of the profile's strings, so the list must stay unchanged during the
        // loop. A GUID without a state is dropped before it reaches the set.
        if (progress)
            for (const std::string& guid : progress->LevelsWithLB)
                if (NodeState* level = StateOf(guid); level && asked.insert(guid).second)
                    level->HaveSupportPlaceLB = GameEngine::CanGetLB(info, guid);
        return {.SupportPlaceStateInfo = info};
    }

    // These are references, so the graph, the user, the table and the stack must all outlive the
    // walk.
    const MapTreeGraph& _graph;
    const GameEngine::User& _user;
    MapTreeGraph::NodeStates& _states;
    std::optional<bool> _exitLeadsToEntry;
    // The graph's own work stack, lent to each walk.
    std::vector<BaseNode*>& _nodesStack;
};
}

// The table's keys are plain pointers to nodes that the graph holds, so it must not be used for
// nodes that have since been removed and freed.
void MapTreeGraph::GetNodeStates(const GameEngine::User& user, NodeStates& dict) const
{
    StateWalk(*this, user, dict, _nodesStack).Run();
}
}
