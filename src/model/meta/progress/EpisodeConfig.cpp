/*
 * Answers questions about one episode's map for a given player: whether it is open or finished,
 * the state of its nodes, and what starting a level costs. The config holds no player data, so
 * progress is read from the User passed in. Node states come from a walk that starts at the entry
 * node and follows the GUIDs stored in the nodes. The real completion check runs that walk, while
 * the plain one reads the flag in the profile.
 */
#include "model/meta/progress/EpisodeConfig.h"

#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/database/DictionaryToListConverter.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"
#include "utility/Saturating.h"

#include <array>
#include <typeindex>

namespace GameEngine
{
using namespace Utility;

namespace
{
// An empty sequence gives a null pointer of the element type, which is how EntryNode and ExitNode
// report a missing node.
template <class Nodes>
auto FirstOf(const Nodes& nodes)
{
    const auto first = nodes.begin();
    return first == nodes.end() ? nullptr : *first;
}

// The node classes that the walk of node states passes. Decorations and support places get no state, and the walk
// does not go on through them. A class belongs here only by its exact type.
const std::array<std::type_index, 4> _TREE_PASS{typeid(EntryNodeConfig), typeid(ExitNodeConfig),
                                                typeid(LevelNodeConfig), typeid(EpisodeLinkNodeConfig)};

// Compares the exact type, so a class derived from T would not match. The equal type is also what
// makes the static_cast valid.
template <class T>
const T* Exactly(const BaseNodeConfig& node)
{
    return typeid(node) == typeid(T) ? static_cast<const T*>(&node) : nullptr;
}

// A null GUID and a node that has no state both count as not completed.
bool IsCompleted(const OrderedMap<std::string, EpisodeConfig::NodeState>& states,
                 const std::optional<std::string>& nodeGuid)
{
    const EpisodeConfig::NodeState* state = nodeGuid ? states.Find(*nodeGuid) : nullptr;
    return state && state->Completed;
}

// A level without a record gets the default state: not completed, main reward not received.
EpisodeConfig::NodeState StateOf(const std::shared_ptr<LevelProgress>& progress)
{
    return progress ? EpisodeConfig::NodeState{progress->Completed, progress->MainRewardReceived}
                    : EpisodeConfig::NodeState();
}
}

DESCRIBE(EpisodeConfig)
{
    BASE(IDatabaseObject);
    FIELDS(VisualId, Order, PrevEpisode);
    fields.Add("Nodes", &EpisodeConfig::Nodes, InstanceOf<DictionaryToListConverter<BaseNodeConfig>>());
    FIELDS(DifficultyConfig, DifficultyModConfig, DifficultyActivationSettings, MetricId);
}

std::shared_ptr<BaseNodeConfig> EpisodeConfig::FindNode(const std::optional<std::string>& nodeGuid) const
{
    return nodeGuid ? FindShared(Nodes, *nodeGuid) : nullptr;
}

std::shared_ptr<EntryNodeConfig> EpisodeConfig::EntryNode() const
{
    return FirstOf(GetNodes<EntryNodeConfig>());
}

std::shared_ptr<ExitNodeConfig> EpisodeConfig::ExitNode() const
{
    return FirstOf(GetNodes<ExitNodeConfig>());
}

EpisodeConfig::NodeList<LevelNodeConfig> EpisodeConfig::Levels() const
{
    return GetNodes<LevelNodeConfig>();
}

EpisodeConfig::NodeList<SupportPlaceNodeConfig> EpisodeConfig::SupportPlaces() const
{
    return GetNodes<SupportPlaceNodeConfig>();
}

// An episode with no predecessor is open from the start. Otherwise only the direct predecessor's
// profile flag is asked, not the whole chain before it.
bool EpisodeConfig::IsEpisodeOpen(const User& user) const
{
    if (!PrevEpisode)
        return true;
    const auto previous = Database::Get<EpisodeConfig>(PrevEpisode);
    return Require(previous, "The episode before " + Guid).IsEpisodeComplete(user);
}

bool EpisodeConfig::IsEpisodeComplete(const User& user) const
{
    return user.IsEpisodeCompleted(Guid);
}

// False when the episode has no exit node or the walk does not reach it.
bool EpisodeConfig::IsEpisodeCompleteReal(const User& user) const
{
    const auto exit = ExitNode();
    return exit && IsCompleted(GetNodeStates(user), exit->Guid);
}

// Walks depth first with a stack of GUIDs still to visit. The entry counts as completed, a level
// takes its state from the player's record, and a link stays at the default. An exit is completed
// when the node it names already has a completed state at that moment.
OrderedMap<std::string, EpisodeConfig::NodeState> EpisodeConfig::GetNodeStates(const User& user) const
{
    OrderedMap<std::string, NodeState> states;
    std::vector<std::string> stack{Require(EntryNode(), "The entry node of " + Guid).Guid};

    // Where roads meet again a node is reached twice. It is followed only once, so a loop cannot trap the walk.
    const auto visit = [&](const BaseNodeConfig& node, NodeState state, const std::vector<std::string>& next = {}) {
        // This test must come before the state is stored below, or the node would look visited
        // already and its followers would not be pushed. The state itself is written on each
        // visit.
        if (!states.Contains(node.Guid))
            stack.insert(stack.end(), next.begin(), next.end());
        states[node.Guid] = state;
    };

    while (!stack.empty())
    {
        const auto found = FindNode(stack.back());
        if (!found)
            throw GameEngineException("Node {0} not found in episode {1}", stack.back(), Guid);
        // The GUID is removed only now because the error above still quotes it. The node stays
        // alive through found.
        stack.pop_back();
        const BaseNodeConfig& node = *found;
        // Node classes outside the list are passed over without a state, and nothing after them is
        // pushed.
        if (std::ranges::count(_TREE_PASS, std::type_index(typeid(node))) == 0)
            continue;

        if (const auto* entry = Exactly<EntryNodeConfig>(node))
            visit(*entry, {.Completed = true}, entry->Entries);
        else if (const auto* level = Exactly<LevelNodeConfig>(node))
            visit(*level, StateOf(user.FindLevel(level->NodeGuid())), level->Next);
        else if (const auto* exit = Exactly<ExitNodeConfig>(node))
            visit(*exit, {.Completed = IsCompleted(states, exit->Exit)});
        else if (const auto* link = Exactly<EpisodeLinkNodeConfig>(node))
            visit(*link, {});
    }
    return states;
}

EpisodeConfig::LevelStartInfo EpisodeConfig::GetLevelStartInfo(const std::string& episodeGuid,
                                                               const std::string& levelGuid, const User& user) const
{
    const NodeState level = StateOf(user.FindLevel({episodeGuid, levelGuid}));
    LevelStartInfo info{.CanGetMainReward = !level.MainRewardReceived};

    // Only the first place that has something in this level counts.
    for (const auto& place : SupportPlaces())
    {
        // Both flags are overwritten for each place, so after the loop they belong to the place
        // that ended it, or are false when no place has anything here.
        const SupportPlaceStateInfo state = GetStateInfo(user.FindSupportPlace(Guid, place->Guid), place, user);
        info.CanGetSpKey = CanGetKey(state, levelGuid);
        info.CanGetSpLb = CanGetLB(state, levelGuid);
        if (info.CanGetSpKey || info.CanGetSpLb)
            break;
    }

    // Surcharges add up on the base: with a base of 5, 2 for an uncompleted level and 1 for a key,
    // the cost is 8. Saturating addition keeps large configured values from overflowing the int.
    const LevelStartStamincaCost& cost = Database::DBConfig().LevelStartStamincaCost;
    info.StaminaCost = cost.Base;
    if (!level.Completed)
        info.StaminaCost = Saturating::Add(info.StaminaCost, cost.Incompleted);
    if (info.CanGetSpKey)
        info.StaminaCost = Saturating::Add(info.StaminaCost, cost.CollectableSPKey);
    if (info.CanGetSpLb)
        info.StaminaCost = Saturating::Add(info.StaminaCost, cost.CollectableSPLB);
    return info;
}
}
