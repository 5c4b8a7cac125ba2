/*
 * Lists the fields of the trigger assets, with StartOnCreate described once in the base and the
 * rest by kind, and fills the one record whose code needs the full type of a resource id.
 */
#include "data-assets/scripting/TriggerWrappers.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/board/ResourceIdWrapper.h"

namespace Game
{
DESCRIBE(MetaEntityTriggerConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(StartOnCreate);
}

DESCRIBE(DestroyTriggerConfigWrapper)
{
    BASE(MetaEntityTriggerConfigWrapper);
    FIELD(DestroyType);
}

DESCRIBE(MatchingCountTriggerConfigWrapper)
{
    BASE(MetaEntityTriggerConfigWrapper);
    FIELD(Matchings);
}

DESCRIBE(ResourceCountTriggerConfigWrapper)
{
    BASE(MetaEntityTriggerConfigWrapper);
    FIELDS(Resources, ResourceId);
}

void ResourceCountTriggerConfigWrapper::FillOwn(GameEngine::ResourceCountTriggerConfig& config)
{
    config.Resources = Resources;
    // An unset reference becomes nullopt, not some default id, so the record can tell "any
    // resource" from a particular one.
    config.ResourceId = ResourceId ? std::optional(ResourceId->GetId()) : std::nullopt;
}

DESCRIBE(TimeTriggerConfigWrapper)
{
    BASE(MetaEntityTriggerConfigWrapper);
    FIELD(Duration);
}

DESCRIBE(StrengthLossTriggerConfigWrapper)
{
    BASE(MetaEntityTriggerConfigWrapper);
    FIELD(LostPercentage);
}
}
