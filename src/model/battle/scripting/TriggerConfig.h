#pragma once

#include "model/battle/core/DestroyType.h"
#include "model/battle/core/Ids.h"

#include <memory>

// What an enemy's script can wait for. When the threshold is reached the trigger runs its actions and counts anew.
namespace GameEngine
{
class MetaEnitity;
class MetaEntityTrigger;

struct MetaEntityTriggerConfig : std::enable_shared_from_this<MetaEntityTriggerConfig>
{
    virtual ~MetaEntityTriggerConfig() = default;

    // Without this the trigger stays idle.
    bool StartOnCreate = false;
    // Not read: a trigger always resets.
    bool ResetAfterRun = false;

    virtual std::unique_ptr<MetaEntityTrigger> CreateTrigger(MetaEnitity& entity) const = 0;
};

struct TimeTriggerConfig : MetaEntityTriggerConfig
{
    // In seconds.
    float Duration = 0;

    std::unique_ptr<MetaEntityTrigger> CreateTrigger(MetaEnitity& entity) const override;
};

struct DestroyTriggerConfig : MetaEntityTriggerConfig
{
    // How the enemy must be killed; empty for any way.
    std::optional<GameEngine::DestroyType> DestroyType;

    std::unique_ptr<MetaEntityTrigger> CreateTrigger(MetaEnitity& entity) const override;
};

struct MatchingCountTriggerConfig : MetaEntityTriggerConfig
{
    int Matchings = 0;

    std::unique_ptr<MetaEntityTrigger> CreateTrigger(MetaEnitity& entity) const override;
};

struct ResourceCountTriggerConfig : MetaEntityTriggerConfig
{
    float Resources = 0;
    // Counts only this one in a yield that holds it, and the whole of any other yield. Empty counts them all.
    std::optional<GameEngine::ResourceId> ResourceId;

    std::unique_ptr<MetaEntityTrigger> CreateTrigger(MetaEnitity& entity) const override;
};

struct StrengthLossTriggerConfig : MetaEntityTriggerConfig
{
    // A fraction of the initial strength: 0.25 is a quarter.
    float LostPercentage = 0;

    std::unique_ptr<MetaEntityTrigger> CreateTrigger(MetaEnitity& entity) const override;
};
}
