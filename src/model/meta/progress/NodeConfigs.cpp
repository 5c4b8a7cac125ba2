/*
 * Tells the serializer which fields each kind of map node stores. Each description takes in its
 * base class first, so the concrete nodes share the GUID, name and episode of BaseNodeConfig.
 */
#include "model/meta/progress/NodeConfigs.h"

#include "model/meta/rewards/RewardConfig.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(BaseNodeConfig)
{
    BASE(ISubtypes);
    FIELDS(Guid, Name, EpisodeGuid);
}

DESCRIBE(EntryNodeConfig)
{
    BASE(BaseNodeConfig);
    FIELD(Entries);
}

DESCRIBE(ExitNodeConfig)
{
    BASE(BaseNodeConfig);
    FIELD(Exit);
}

DESCRIBE(LevelNodeConfig)
{
    BASE(BaseNodeConfig);
    FIELDS(Prev, Next, Order, FirstClearReward, ClearReward, MetricId);
}

DESCRIBE(DecorNodeConfig)
{
    BASE(BaseNodeConfig);
}

DESCRIBE(EpisodeLinkNodeConfig)
{
    BASE(BaseNodeConfig);
    FIELDS(Prev, EpisodeLink);
}
}
