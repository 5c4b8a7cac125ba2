/*
 * Lists the fields of the task assets and turns those assets into records for the battle model. A
 * kind passes a new record to the shared constructor, Fill copies the common settings into it, and
 * the kind's FillOwn adds Amount. CompleteAction takes no part in that copying, because it refers
 * straight to the list inside the record.
 */
#include "data-assets/scripting/TaskWrappers.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/scripting/FlagCollectionWrapper.h"
#include "data-assets/scripting/TaskFilterWrappers.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"

namespace Game
{
DESCRIBE(TaskConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(MinimumOptionalFiltersToPass, RequiredFilters, OptionalFilters, FailFilters);
    // A reference member, to which C++ allows no member pointer, so it is listed apart from the
    // ordinary fields.
    SHARED_FIELD(CompleteAction);
    FIELD(VisualId);
}

// The record must not be null: CompleteAction is bound to its list here, before any Fill runs.
TaskConfigWrapper::TaskConfigWrapper(const std::shared_ptr<GameEngine::TaskConfig>& record)
    : RecordAsset(record), CompleteAction(record->CompleteAction)
{
}

void TaskConfigWrapper::Fill(Config& config)
{
    config.MinimumOptionalFiltersToPass = MinimumOptionalFiltersToPass;
    Utility::Unwrap(RequiredFilters, config.RequiredFilters);
    Utility::Unwrap(OptionalFilters, config.OptionalFilters);
    Utility::Unwrap(FailFilters, config.FailFilters);
    config.VisualId = GetIdSafe(VisualId);
}

bool TaskConfigWrapper::Validate(std::string& sb)
{
    return FlagCollectionWrapper::Validate(sb, CompleteAction);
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
