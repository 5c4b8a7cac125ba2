/*
 * Turns progress conditions into records that name their episode and node by guid. Fill writes the
 * guid of the episode, the kinds add that of the node in the header, and Validate looks the node
 * up in the episode's graph.
 */
#include "data-assets/conditions/ProgressConditionWrappers.h"

#include "data-assets/map/MapTreeGraph.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(EpisodeConditionPrototypeWrapper)
{
    BASE(ConditionPrototypeWrapper);
    FIELD(Episode);
}

void EpisodeConditionPrototypeWrapper::Fill(Config& config)
{
    ConditionPrototypeWrapper::Fill(config);
    dynamic_cast<GameEngine::EpisodeConditionPrototype&>(config).SetEpisodeGuid(GetGuidSafe(Episode));
}

DESCRIBE(EpisodeCompletedConditionPrototypeWrapper)
{
    BASE(EpisodeConditionPrototypeWrapper);
}

DESCRIBE(EpisodeNodeConditionPrototypeWrapper)
{
    BASE(EpisodeConditionPrototypeWrapper);
    FIELD(NodeGuid);
}

// Returns false when it has nothing to report, otherwise what Report returns. The test of Episode
// must stay first, because the lookup goes through it.
bool EpisodeNodeConditionPrototypeWrapper::Validate(std::string& sb)
{
    if (!Episode)
        return false;
    if (NodeGuid.empty())
        return Report(sb, "Node not selected");
    // Report runs only if the lookup finds nothing: a NodeGuid of "a1" that the graph lacks gives
    // "Node with guid a1 not found".
    return !Episode->FindNode(NodeGuid) && Report(sb, "Node with guid " + NodeGuid + " not found");
}

DESCRIBE(LevelCompletedConditionPrototypeWrapper)
{
    BASE(EpisodeNodeConditionPrototypeWrapper);
}

bool LevelCompletedConditionPrototypeWrapper::IsValidNode(const MapTree::BaseNode* baseNode) const
{
    // The pointer form of dynamic_cast gives null for another kind of node and for a null
    // baseNode, so both answer false.
    return dynamic_cast<const MapTree::LevelNode*>(baseNode) != nullptr;
}

DESCRIBE(SPUnlockedConditionPrototypeWrapper)
{
    BASE(EpisodeNodeConditionPrototypeWrapper);
}

bool SPUnlockedConditionPrototypeWrapper::IsValidNode(const MapTree::BaseNode* baseNode) const
{
    return dynamic_cast<const MapTree::SupportPlaceNode*>(baseNode) != nullptr;
}
}
