#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/core/LongLabel.h"
#include "model/battle/scripting/BoolComprasion.h"
#include "model/battle/scripting/FilterableValues.h"
#include "model/battle/scripting/FlagComprasion.h"
#include "model/battle/scripting/TaskFilter.h"

// The kinds of task filter. Each reads one property of an event and compares it with its own value.
namespace GameEngine
{
struct TaskFilterConfig : std::enable_shared_from_this<TaskFilterConfig>
{
    virtual ~TaskFilterConfig() = default;

    // The answer for an event that does not have the property.
    bool PassOnUsupportedValues = false;
    // Which of an event's entities is read.
    GameEngine::DestroyedEntityFV::DestroyedEntityFVFilter DestroyedEntityFV;
    FireWeaponFV::FireWeaponFVFilter FireFV;
    GameEngine::DropFV::DropFVFilter DropFV;

    virtual std::unique_ptr<TaskFilter> CreateFilter() const = 0;
};

// Reads enemies, pieces and weapons.
struct LabelFilterConfig : TaskFilterConfig
{
    LongLabel Mask;
    LabelComprasion Comprasion = LabelComprasion::None;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};

// Reads enemies, pieces, weapons and drops.
struct VisualIdFilterConfig : TaskFilterConfig
{
    GameEngine::VisualId VisualId;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};

// Reads pieces and weapons.
struct ResourceIdFilterConfig : TaskFilterConfig
{
    GameEngine::ResourceId ResourceId;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};

// Reads weapons.
struct IsTowerFilterConfig : TaskFilterConfig
{
    bool IsTower = false;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};

// Reads pieces.
struct MatchIdFilterConfig : TaskFilterConfig
{
    GameEngine::MatchId MatchId;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};

// Reads destructions.
struct DestroyTypeFilterConfig : TaskFilterConfig
{
    DestroyType DestroyTypeMask = DestroyType::None;
    LabelComprasion Comprasion = LabelComprasion::None;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};

// Judges every event by the battle's flags alone.
struct FlagFilterConfig : TaskFilterConfig
{
    BoolComprasion Comprasion = BoolComprasion::AllTrue;
    std::vector<FlagComprasionHodler> Comprasions;

    std::unique_ptr<TaskFilter> CreateFilter() const override;
};
}
