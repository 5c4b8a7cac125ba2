#pragma once

#include "model/meta/progress/SupportPlaceProgress.h"
#include "utility/collections/OrderedMap.h"

#include <memory>
#include <optional>

namespace GameEngine
{
// A player's record on one episode: whether it is finished, and where its support places stand.
struct EpisodeProgress
{
    DESCRIBED(EpisodeProgress);

    std::string GUID;
    bool Completed = false;
    // By the GUID of the place's node.
    Utility::OrderedMap<std::string, std::shared_ptr<SupportPlaceProgress>> SupportPlaces;

    const std::string& Key() const { return GUID; }
    // Null when the place has no progress.
    std::shared_ptr<SupportPlaceProgress> TryFindSP(const std::optional<std::string>& guid) const;
    bool TryFindSP(const std::optional<std::string>& guid, std::shared_ptr<SupportPlaceProgress>& progress) const
    {
        progress = TryFindSP(guid);
        return progress != nullptr;
    }
};
}
