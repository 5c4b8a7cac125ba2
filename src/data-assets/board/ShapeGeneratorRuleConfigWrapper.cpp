/*
 * Describes a rule for dropping in a piece and copies it into the model's config. The piece and
 * the tasks are unwrapped from their assets, while the limit and the two modes go over unchanged.
 */
#include "data-assets/board/ShapeGeneratorRuleConfigWrapper.h"

#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/scripting/TaskWrappers.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(ShapeGeneratorRuleConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(ShapeConfig, ActivationLimit, OperationMode, Comprasion, TaskConfigs);
}

void ShapeGeneratorRuleConfigWrapper::Fill(Config& config)
{
    config.ShapeConfig = Utility::UnwrapSafe(ShapeConfig);
    config.ActivationLimit = ActivationLimit;
    config.OperationMode = OperationMode;
    config.Comprasion = Comprasion;
    Utility::Unwrap(TaskConfigs, config.TaskConfigs);
}
}
