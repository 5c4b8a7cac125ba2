/*
 * Lists the members of a started level that its JSON holds.
 */
#include "model/meta/profile/LevelSession.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LevelSession)
{
    FIELDS(LevelGuid, EpisodeGuid, StartTime, CanGetSpKey, CanGetSpLb);
}
}
