#pragma once

#include "model/battle/scripting/BoolComprasion.h"

#include <memory>
#include <vector>

namespace GameEngine
{
struct ShapeConfig;
struct TaskConfig;

// Which of a rule's tasks start again after it has fired.
enum class ShapeGeneratorOperationMode
{
    DoNotReset,
    ResetSingle, // the one that fired it
    ResetExcept, // all but that one
    ResetAll
};
ENUM_NAMES(ShapeGeneratorOperationMode, DoNotReset, ResetSingle, ResetExcept, ResetAll)

// "When these tasks are complete, drop this piece in next."
struct ShapeGeneratorRuleConfig
{
    std::shared_ptr<GameEngine::ShapeConfig> ShapeConfig;
    // How often the rule may fire; negative for no limit.
    int ActivationLimit = 0;
    ShapeGeneratorOperationMode OperationMode = ShapeGeneratorOperationMode::DoNotReset;
    // How the tasks' completion is combined.
    BoolComprasion Comprasion = BoolComprasion::AllTrue;
    std::vector<std::shared_ptr<TaskConfig>> TaskConfigs;
};
}
