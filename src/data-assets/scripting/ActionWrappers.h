/*
 * Declares the assets from which trigger actions and their drops are built. The common base copies
 * the setting that the actions share, and each kind, tied to its record type through KindOf, adds
 * its own values in FillOwn. A caller can hold any kind as the base and still get the right record
 * through GetConfigInternal.
 */
#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/scripting/ActionConfig.h"

// What an enemy's trigger can do. Content writes these inline, in the enemy's TriggerActions.
namespace Game
{
// The names are enough for the references below; the .cpp includes the full classes, which it
// needs to unwrap them.
class DamageConfigWrapper;
class DropVisualIdWrapper;

// One kind of loot.
class DropConfigWrapper : public PlainAsset<GameEngine::DropConfig>
{
public:
    DESCRIBED(DropConfigWrapper);

    Engine::AssetRef<DropVisualIdWrapper> VisualIdWrapper;
    GameEngine::DropType DropType = GameEngine::DropType::Simple;

private:
    void Fill(Config& config) override;
};

// The base of the action kinds. What is added here must also go into its Fill and its DESCRIBE
// block to reach them all.
class MetaEntityActionConfigWrapper : public RecordAsset<GameEngine::MetaEntityActionConfig>
{
public:
    DESCRIBED(MetaEntityActionConfigWrapper);

    bool CanRunAfterDestroy = false;

    // The family's record, filled by the kind.
    std::shared_ptr<Config> GetConfigInternal() { return GetConfig(); }

protected:
    void Fill(Config& config) override { config.CanRunAfterDestroy = CanRunAfterDestroy; }
};

// Loot as an action: the drop itself is a separate asset, while the chance and the amount belong
// to the action.
class DropStuffActionConfigWrapper : public KindOf<GameEngine::DropStuffActionConfig, MetaEntityActionConfigWrapper>
{
public:
    DESCRIBED(DropStuffActionConfigWrapper);

    // From 0 to 1.
    float Chance = 0;
    Engine::AssetRef<DropConfigWrapper> DropConfig;
    float Amount = 0;

private:
    void FillOwn(GameEngine::DropStuffActionConfig& config) override;
};

class FireActionConfigWrapper : public KindOf<GameEngine::FireActionConfig, MetaEntityActionConfigWrapper>
{
public:
    DESCRIBED(FireActionConfigWrapper);

    Engine::AssetRef<DamageConfigWrapper> DamageConfig;

private:
    void FillOwn(GameEngine::FireActionConfig& config) override;
};

// Carries only a text, so its FillOwn needs no other asset and stays inline.
class LogActionConfigWrapper : public KindOf<GameEngine::LogActionConfig, MetaEntityActionConfigWrapper>
{
public:
    DESCRIBED(LogActionConfigWrapper);

    std::string Message;

private:
    void FillOwn(GameEngine::LogActionConfig& config) override { config.Message = Message; }
};
}
