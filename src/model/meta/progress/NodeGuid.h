#pragma once

#include "utility/json/Described.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace GameEngine
{
// Names a node of the campaign map: its episode, and its GUID within that episode's graph.
struct NodeGuid
{
    DESCRIBED(NodeGuid);

    std::optional<std::string> Episode;
    // Any kind of node, despite the name.
    std::optional<std::string> Level;

    NodeGuid() = default;
    NodeGuid(std::optional<std::string> episode, std::optional<std::string> level)
        : Episode(std::move(episode)), Level(std::move(level))
    {
    }
    // From a pair of an episode's GUID and the GUID of one of its nodes.
    template <class EpisodeGuid, class LevelGuid>
    NodeGuid(const std::pair<EpisodeGuid, LevelGuid>& guids) : NodeGuid(guids.first, guids.second)
    {
    }

    bool operator==(const NodeGuid&) const = default;
    int GetHashCode() const;
    std::string ToString() const;
};
}

template <>
struct std::hash<GameEngine::NodeGuid>
{
    std::size_t operator()(const GameEngine::NodeGuid& guid) const { return static_cast<unsigned>(guid.GetHashCode()); }
};
