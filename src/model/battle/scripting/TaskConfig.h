#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/scripting/FlagOperation.h"

#include <memory>
#include <vector>

// The objectives of a level: each counts the events that its filters accept, up to an amount.
namespace GameEngine
{
class GameTask;
struct EntityCreateArgs;
struct TaskFilterConfig;

struct TaskConfig : std::enable_shared_from_this<TaskConfig>
{
    virtual ~TaskConfig() = default;

    GameEngine::VisualId VisualId;
    int MinimumOptionalFiltersToPass = 0;
    // An event counts when all of the first accept it, enough of the second, and none of the third.
    std::vector<std::shared_ptr<TaskFilterConfig>> RequiredFilters;
    std::vector<std::shared_ptr<TaskFilterConfig>> OptionalFilters;
    std::vector<std::shared_ptr<TaskFilterConfig>> FailFilters;
    std::vector<FlagOperationHolder> CompleteAction;

    virtual GameTask* CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const = 0;
};

// Enemies or pieces destroyed.
struct DestoryTaskConfig : TaskConfig
{
    int Amount = 0;

    GameTask* CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const override;
};

// Shots fired.
struct FireWeaponTaskConfig : TaskConfig
{
    int Amount = 0;

    GameTask* CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const override;
};

// Damage that landed.
struct DealDamageTaskConfig : TaskConfig
{
    float Amount = 0;

    GameTask* CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const override;
};

// Loot that enemies dropped.
struct CollectDropTaskConfig : TaskConfig
{
    float Amount = 0;

    GameTask* CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const override;
};

// Paths applied. Its filters are not asked.
struct MatchingCountTaskConfig : TaskConfig
{
    int Amount = 0;

    GameTask* CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const override;
};
}
