#pragma once

#include "model/battle/scripting/Actions.h"
#include "model/battle/scripting/TriggerConfig.h"
#include "utility/Mortal.h"
#include "utility/SubAction.h"

#include <vector>

namespace GameEngine
{
// Watches one thing for an enemy. It may count at any time, but its actions run only inside the enemy's own step.
class MetaEntityTrigger : public Utility::Mortal
{
public:
    // A trigger of class T on `entity`, for one of its configurations.
    template <class T, class TConfig>
    static std::unique_ptr<T> Create(MetaEnitity& entity, const TConfig& config)
    {
        return std::make_unique<T>(entity, config);
    }

    MetaEntityTrigger(MetaEnitity& entity, std::shared_ptr<const MetaEntityTriggerConfig> config)
        : Entity(entity), _config(std::move(config))
    {
    }
    virtual ~MetaEntityTrigger() = default;

    MetaEnitity& Entity;
    bool Started = false;
    std::vector<std::unique_ptr<MetaEntityAction>> Actions;

    const MetaEntityTriggerConfig& Config() const { return *_config; }
    virtual bool Completed() const = 0;

    void Start();
    void Stop();
    void Tick(float dt);
    void Reset() { OnReset(); }
    void ExecuteActions();

protected:
    // The owner ticks only its time triggers, and hands its damage only to its strength-loss triggers
    // (MetaEnitity.cpp): a new kind that counts either is fed there too.
    virtual void OnTick(float) {}
    virtual void OnReset() = 0;
    // For a trigger that listens to the bus while it is started.
    virtual void HandlerAction(Utility::SubAction) {}

private:
    std::shared_ptr<const MetaEntityTriggerConfig> _config;
};
}
