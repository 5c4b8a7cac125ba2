#pragma once

#include <memory>
#include <string>

// What an enemy's trigger can do.
namespace GameEngine
{
class MetaEntityAction;
struct DamageConfig;
struct DropConfig;

struct MetaEntityActionConfig : std::enable_shared_from_this<MetaEntityActionConfig>
{
    virtual ~MetaEntityActionConfig() = default;

    // It also runs in the last step of an enemy that has been killed.
    bool CanRunAfterDestroy = false;

    virtual std::unique_ptr<MetaEntityAction> CreateAction() const = 0;
};

// An extra shot at the player. Asteroids cannot fire.
struct FireActionConfig : MetaEntityActionConfig
{
    std::shared_ptr<GameEngine::DamageConfig> DamageConfig;

    std::unique_ptr<MetaEntityAction> CreateAction() const override;
};

// Releases loot.
struct DropStuffActionConfig : MetaEntityActionConfig
{
    // From 0 to 1.
    float Chance = 0;
    float Amount = 0;
    std::shared_ptr<GameEngine::DropConfig> DropConfig;

    std::unique_ptr<MetaEntityAction> CreateAction() const override;
};

// Writes a trace line, for whoever is debugging a level.
struct LogActionConfig : MetaEntityActionConfig
{
    std::string Message;

    std::unique_ptr<MetaEntityAction> CreateAction() const override;
};
}
