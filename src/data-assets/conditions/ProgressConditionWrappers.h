/*
 * Builds the progress conditions in layers: the base holds the episode, the next layer adds a node
 * within it, and the last kinds settle what sort of node that must be. Validate looks for the node
 * in the chosen episode, so a change of Episode can make a NodeGuid that was found before fail.
 */
#pragma once

#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "model/meta/conditions/ProgressConditions.h"

namespace MapTree
{
// A declaration is enough here, where nodes are passed by pointer and the graph is held through
// AssetRef; code that looks inside either needs MapTreeGraph.h.
class BaseNode;
class MapTreeGraph;
}

// The conditions that ask how far the player has come in an episode.
namespace Game
{
class EpisodeConditionPrototypeWrapper : public ConditionPrototypeWrapper
{
public:
    DESCRIBED(EpisodeConditionPrototypeWrapper);

    Engine::AssetRef<MapTree::MapTreeGraph> Episode;

protected:
    void Fill(Config& config) override;
};

class EpisodeCompletedConditionPrototypeWrapper
    : public KindOf<GameEngine::EpisodeCompletedConditionPrototype, EpisodeConditionPrototypeWrapper>
{
public:
    DESCRIBED(EpisodeCompletedConditionPrototypeWrapper);
};

class EpisodeNodeConditionPrototypeWrapper : public EpisodeConditionPrototypeWrapper, public Utility::IValidate
{
public:
    DESCRIBED(EpisodeNodeConditionPrototypeWrapper);

    // Validate searches for this guid in Episode, while the FillOwn of each kind passes it on as
    // it stands, without a lookup.
    std::string NodeGuid;

    // Whether the node is of the kind that the condition asks about.
    virtual bool IsValidNode(const MapTree::BaseNode* baseNode) const = 0;
    bool Validate(std::string& sb) override;
};

class LevelCompletedConditionPrototypeWrapper
    : public KindOf<GameEngine::LevelCompletedConditionPrototype, EpisodeNodeConditionPrototypeWrapper>
{
public:
    DESCRIBED(LevelCompletedConditionPrototypeWrapper);

    bool IsValidNode(const MapTree::BaseNode* baseNode) const override;

private:
    // The episode's guid is written by the inherited Fill, so only the node's is set here.
    void FillOwn(GameEngine::LevelCompletedConditionPrototype& config) override { config.SetLevelGuid(NodeGuid); }
};

class SPUnlockedConditionPrototypeWrapper
    : public KindOf<GameEngine::SPUnlockedConditionPrototype, EpisodeNodeConditionPrototypeWrapper>
{
public:
    DESCRIBED(SPUnlockedConditionPrototypeWrapper);

    bool IsValidNode(const MapTree::BaseNode* baseNode) const override;

private:
    void FillOwn(GameEngine::SPUnlockedConditionPrototype& config) override { config.SetSupportPlaceGuid(NodeGuid); }
};
}
