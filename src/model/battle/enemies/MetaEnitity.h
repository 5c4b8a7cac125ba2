#pragma once

#include "model/battle/board/SortedRaycasting.h"
#include "model/battle/core/DestroyType.h"
#include "model/battle/core/Entity.h"
#include "model/battle/enemies/MetaEntityConfig.h"
#include "model/battle/scripting/TriggerCollection.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/IFireableEntity.h"
#include "utility/SColor.h"

namespace GameEngine
{
class Drop;
class Line;

// What enemy ships and asteroids have in common: they can be aimed at and shot, carry their group's difficulty, and
// run a script of triggers. A killed one stays until the end of the step, so that its script can have a last word.
class MetaEnitity : public TickEntity, public IFireableEntity, public IDamageReciever, public ISortedRaycastable
{
public:
    struct DropEventArgs
    {
        GameEngine::Drop* Drop = nullptr;
    };

    // The sender is the enemy.
    struct DropEvent : BusEvent<DropEventArgs>
    {
    };

    // Sideways from the lane, and above it.
    float LineOffset = 0;
    float HeightOffset = 0;
    // Marked on screen as one that the level asks for.
    bool IsTargetGroup = false;
    Utility::SColor TargetColor;
    bool Started = false;
    Line* CurrentLine = nullptr;
    float CurrentStrength = 0;

    // An EnemyShip or an Asteroid, as the configuration says, with its triggers.
    static MetaEnitity* Create(const EntityCreateArgs& entityCreateArgs,
                               std::shared_ptr<const MetaEntityConfig> config);
    void AddTrigger(const TriggerAction& triggerAction);
    // Before Start.
    void SetDifficulty(std::optional<float> damageOverride, std::optional<float> strengthOverride);
    void Start(Line* line, bool isTargetGroup, Utility::SColor targetColor);
    // At the end of the game: the script stops and a ship holds its fire.
    void Stop();

    virtual const MetaEntityConfig& BaseConfig() const = 0;
    // Both with difficulty.
    float InitialStrength() const;
    float InitialDamage() const;
    float NormalizedStrength() const { return CurrentStrength / InitialStrength(); }
    GameEngine::SortedRaycasting& SortedRaycasting() const override;

    DamageHandleResult ReceiveDamage(Damage& damage) override;
    void OnHandledDamage(const DamageHandleResult& damageHandleResult);
    // Announces the kill, once.
    void GameplayDestroy(BaseEntity* source, DestroyType type);

    void ExecuteTriggers();
    virtual void DoFireAction(const FireAction&) {}
    virtual void DoDropStuffAction(const DropStuffAction& action);

protected:
    // Clears what an earlier life left behind. Each factory calls it before it announces the enemy.
    void ResetState();
    // Kills it, lets the player's weapons turn away, and queues its removal.
    void Die(BaseEntity* source, DestroyType type);
    // Null does nothing.
    void HitPlayerShip(const DamageConfig* damageConfig);

    virtual void OnStart() = 0;
    virtual void OnStop() {}
    // For every hit, before the enemy dies of it.
    virtual void OnStrengthLost(float) {}
    // For a hit that did not kill it.
    virtual void OnDamaged(const Damage&) {}
    void OnTick(float dt) override;
    void OnDestroyed() override;

private:
    std::optional<float> _strengthMult;
    std::optional<float> _damageMult;
    TriggerCollection _triggers;
};
}
