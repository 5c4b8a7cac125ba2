#include "data-assets/scripting/TaskWrappers.h"

#include "data-assets/scripting/TaskFilterWrappers.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(TaskConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(MinimumOptionalFiltersToPass, RequiredFilters, OptionalFilters, FailFilters, CompleteAction, VisualId);
}

void TaskConfigWrapper::Fill(Config& config)
{
    config.MinimumOptionalFiltersToPass = MinimumOptionalFiltersToPass;
    Utility::Unwrap(RequiredFilters, config.RequiredFilters);
    Utility::Unwrap(OptionalFilters, config.OptionalFilters);
    Utility::Unwrap(FailFilters, config.FailFilters);
    config.CompleteAction = CompleteAction;
    config.VisualId = GetIdSafe(VisualId);
}

DESCRIBE(DestroyTaskConfigWrapper)
{
    BASE(TaskConfigWrapper);
    FIELD(Amount);
}

DESCRIBE(DealDamageTaskConfigWrapper)
{
    BASE(TaskConfigWrapper);
    FIELD(Amount);
}

DESCRIBE(CollectDropTaskConfigWrapper)
{
    BASE(TaskConfigWrapper);
    FIELD(Amount);
}

DESCRIBE(FireWeaponTaskConfigWrapper)
{
    BASE(TaskConfigWrapper);
    FIELD(Amount);
}

DESCRIBE(MatchingCountTaskConfigWrapper)
{
    BASE(TaskConfigWrapper);
    FIELD(Amount);
}
}
