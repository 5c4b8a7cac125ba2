/*
 * Describes the stored fields of a player's episode record and finds a support place in it by
 * GUID, giving null for a missing GUID or place.
 */
#include "model/meta/progress/EpisodeProgress.h"

#include "model/meta/database/DictionaryToListConverter.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(EpisodeProgress)
{
    FIELDS(GUID, Completed);
    fields.Add("SupportPlaces", &EpisodeProgress::SupportPlaces,
               Utility::InstanceOf<DictionaryToListConverter<SupportPlaceProgress>>());
}

std::shared_ptr<SupportPlaceProgress> EpisodeProgress::TryFindSP(const std::optional<std::string>& guid) const
{
    return guid ? FindShared(SupportPlaces, *guid) : nullptr;
}
}
