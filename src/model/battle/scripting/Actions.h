/*
 * Pairs each action of a live trigger with the shared configuration it was made from. Create
 * builds the concrete class, ActionOf gives it typed access to its configuration, and Execute
 * receives the enemy at the time of the call, so an action stores no link to its enemy.
 */
#pragma once

#include "model/battle/scripting/ActionConfig.h"

// The actions of a live enemy's triggers.
namespace GameEngine
{
class MetaEnitity;

class MetaEntityAction
{
public:
    // An action of class T for one of its configurations.
    template <class T, class TConfig>
    static std::unique_ptr<T> Create(const TConfig& config)
    {
        return std::make_unique<T>(config);
    }

    explicit MetaEntityAction(std::shared_ptr<const MetaEntityActionConfig> config) : _config(std::move(config)) {}
    virtual ~MetaEntityAction() = default;

    const MetaEntityActionConfig& Config() const { return *_config; }
    virtual void Execute(MetaEnitity& enitity) = 0;

private:
    std::shared_ptr<const MetaEntityActionConfig> _config;
};

template <class TConfig>
class ActionOf : public MetaEntityAction
{
public:
    // The action shares ownership of its configuration. The configuration must therefore already
    // be held by a shared_ptr, or shared_from_this throws.
    explicit ActionOf(const TConfig& config) : MetaEntityAction(config.shared_from_this()) {}

    // Hides the base version. The cast holds because the constructor accepts nothing but a
    // TConfig.
    const TConfig& Config() const { return static_cast<const TConfig&>(MetaEntityAction::Config()); }
};

class FireAction : public ActionOf<FireActionConfig>
{
public:
    using ActionOf::ActionOf;
    void Execute(MetaEnitity& enitity) override;
};

class DropStuffAction : public ActionOf<DropStuffActionConfig>
{
public:
    using ActionOf::ActionOf;
    void Execute(MetaEnitity& enitity) override;
};

class LogAction : public ActionOf<LogActionConfig>
{
public:
    using ActionOf::ActionOf;
    void Execute(MetaEnitity& enitity) override;
};
}
