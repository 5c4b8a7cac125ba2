/*
 * Describes the episode conditions for JSON and answers them from the player's progress. The
 * description of the shared base carries the episode GUID, and each kind adds the GUIDs of its
 * own. The checks only read the user.
 */
#include "model/meta/conditions/ProgressConditions.h"

#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(EpisodeConditionPrototype)
{
    BASE(CachedConditionPrototype);
    // Reading goes through the setter, so a loaded GUID takes the same path as one set in code.
    fields.Property("EpisodeGuid", &EpisodeConditionPrototype::EpisodeGuid, &EpisodeConditionPrototype::SetEpisodeGuid);
}

DESCRIBE(EpisodeCompletedConditionPrototype)
{
    BASE(EpisodeConditionPrototype);
}

DESCRIBE(LevelCompletedConditionPrototype)
{
    BASE(EpisodeConditionPrototype);
    fields.Property("LevelGuid", &LevelCompletedConditionPrototype::LevelGuid,
                    &LevelCompletedConditionPrototype::SetLevelGuid);
}

DESCRIBE(SPUnlockedConditionPrototype)
{
    BASE(EpisodeConditionPrototype);
    fields.Property("SupportPlaceGuid", &SPUnlockedConditionPrototype::SupportPlaceGuid,
                    &SPUnlockedConditionPrototype::SetSupportPlaceGuid);
}

// The depth is ignored, here and in the other two checks, because these conditions have no parts
// to descend into.
bool EpisodeCompletedConditionPrototype::Check(const User& user, int) const
{
    return user.IsEpisodeCompleted(EpisodeGuid());
}

bool LevelCompletedConditionPrototype::Check(const User& user, int) const
{
    return user.IsLevelCompleted({EpisodeGuid(), _levelGuid});
}

bool SPUnlockedConditionPrototype::Check(const User& user, int) const
{
    // Both GUIDs are dereferenced below, so a half-configured condition has to be answered here,
    // as not met.
    if (!EpisodeGuid() || !_supportPlaceGuid)
        return false;
    // Relies on the order of the enumerators: moving one across Locked changes who passes.
    return GetStateInfo(*_supportPlaceGuid, *EpisodeGuid(), user).State > SupportPlaceState::Locked;
}
}
