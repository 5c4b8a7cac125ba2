/*
 * Carries an enemy from creation through combat to removal, with its script of triggers alongside.
 * Create picks the class and attaches the triggers; SetDifficulty must come before Start, which
 * works out the starting strength from it. Damage passes through ReceiveDamage, and a fatal hit
 * goes on to Die, which announces the kill and queues the removal. Each tick first advances the
 * time triggers, then runs the actions of every started trigger that is complete.
 */
#include "model/battle/enemies/MetaEnitity.h"

#include "model/battle/core/Core.h"
#include "model/battle/core/DeterministicRandom.h"
#include "model/battle/enemies/Asteroid.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/scripting/Triggers.h"
#include "model/battle/ship/PlayerShip.h"

namespace GameEngine
{
using Utility::Require;

MetaEnitity* MetaEnitity::Create(const EntityCreateArgs& entityCreateArgs,
                                 std::shared_ptr<const MetaEntityConfig> config)
{
    MetaEnitity* enemy = nullptr;
    // The dynamic type of the configuration decides the class. A null one fails both casts and
    // ends in the exception too.
    if (auto ship = std::dynamic_pointer_cast<const EnemyShipConfig>(config))
        enemy = EnemyShip::Create(entityCreateArgs, std::move(ship));
    else if (auto asteroid = std::dynamic_pointer_cast<const AsteroidConfig>(config))
        enemy = Asteroid::Create(entityCreateArgs, std::move(asteroid));
    else
        throw GameEngineException("An enemy's configuration must be that of a ship or an asteroid");

    for (const TriggerAction& triggerAction : config->TriggerActions)
        enemy->AddTrigger(triggerAction);
    return enemy;
}

void MetaEnitity::ResetState()
{
    LineOffset = 0;
    HeightOffset = 0;
    LineDistance = 0;
    IsTargetGroup = false;
    TargetColor = {};
    IsGameplayDestroyed = false;
    CurrentLine = nullptr;
    CurrentStrength = 0;
    Order = 0;
    SetDifficulty(std::nullopt, std::nullopt);
}

void MetaEnitity::AddTrigger(const TriggerAction& triggerAction)
{
    auto created = Require(triggerAction.TriggerConfig, "An enemy's trigger").CreateTrigger(*this);
    MetaEntityTrigger& trigger = *created;
    // The reference was taken before the move and stays valid, since the move hands over ownership
    // and leaves the trigger where it is.
    _triggers.Add(std::move(created));
    for (const auto& actionConfig : triggerAction.ActionConfigs)
        trigger.Actions.push_back(Require(actionConfig, "An action of an enemy's trigger").CreateAction());
    // A trigger added to a running enemy has missed the loop in Start, so it is started here, once
    // its actions are attached.
    if (Started && trigger.Config().StartOnCreate)
        trigger.Start();
}

// Damage comes first and strength second. Both have the same type, so swapped arguments would
// still compile.
void MetaEnitity::SetDifficulty(std::optional<float> damageOverride, std::optional<float> strengthOverride)
{
    _damageMult = damageOverride;
    _strengthMult = strengthOverride;
}

void MetaEnitity::Start(Line* line, bool isTargetGroup, Utility::SColor targetColor)
{
    if (std::exchange(Started, true))
        return;
    CurrentLine = line;
    TargetColor = targetColor;
    IsTargetGroup = isTargetGroup;
    _triggers.ForEach([](MetaEntityTrigger& trigger) {
        if (trigger.Config().StartOnCreate)
            trigger.Start();
    });

    // This uses the strength override. Changing the override later would alter what
    // NormalizedStrength divides by, but not the current strength.
    CurrentStrength = InitialStrength();
    LineDistance = BaseConfig().StartLineDistance;
    OnStart();
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void MetaEnitity::Stop()
{
    // A repeated call does nothing, so OnDestroyed can call Stop whether or not the game's end
    // already did.
    if (!std::exchange(Started, false))
        return;
    _triggers.ForEach([](MetaEntityTrigger& trigger) { trigger.Stop(); });
    OnStop();
}

void MetaEnitity::OnDestroyed()
{
    Stop();
    _triggers.Clear();
}

float MetaEnitity::InitialStrength() const
{
    return DifficultyExtensions::ApplyMult(BaseConfig().GetInitialStrength(), _strengthMult);
}

float MetaEnitity::InitialDamage() const
{
    return DifficultyExtensions::ApplyMult(BaseConfig().GetInitialDamage(), _damageMult);
}

SortedRaycasting& MetaEnitity::SortedRaycasting() const
{
    return Core->SortedRaycasting;
}

DamageHandleResult MetaEnitity::ReceiveDamage(Damage& damage)
{
    DamageHandleResult result;
    CurrentStrength = damage.Handle(CurrentStrength, result);
    OnStrengthLost(result.HandledDamage);

    // A further hit on an enemy already killed takes the other branch, so it does not die twice.
    if (CurrentStrength <= 0 && !IsGameplayDestroyed)
        Die(damage.Source, DestroyType::Weapons);
    else
        OnDamaged(damage);
    // This runs after a fatal hit as well, so a strength loss trigger also hears of the blow that
    // killed its enemy.
    OnHandledDamage(result);
    return result;
}

void MetaEnitity::OnHandledDamage(const DamageHandleResult& damageHandleResult)
{
    _triggers.ForEachOf<StrengthLossTrigger>([&](auto& trigger) { trigger.OnHandledDamage(damageHandleResult); });
}

void MetaEnitity::GameplayDestroy(BaseEntity* source, DestroyType type)
{
    // The flag is set before the event goes out, so a handler that comes back here does not
    // announce the kill again.
    if (!std::exchange(IsGameplayDestroyed, true))
        Core->EventBus->Publish<DestroyedEvent>(this, {this, source, type});
}

void MetaEnitity::Die(BaseEntity* source, DestroyType type)
{
    GameplayDestroy(source, type);
    Core->PlayerShip->SetFocusEntity(this);
    // Removal is queued because the callers are still at work on this object: ReceiveDamage goes
    // on to its triggers after Die returns.
    Core->ScheduleDestroy(this);
}

void MetaEnitity::HitPlayerShip(const DamageConfig* damageConfig)
{
    if (!damageConfig)
        return;
    const PooledDamage damage(damageConfig->GetPooledDamage(this, 1, _damageMult));
    Core->PlayerShip->ReceiveDamage(*damage);
}

void MetaEnitity::OnTick(float dt)
{
    if (!Started)
        return;
    // Time moves on before the check, so a trigger whose time runs out in this step can act in
    // this step.
    _triggers.ForEachOf<TimeTrigger>([dt](TimeTrigger& trigger) { trigger.Tick(dt); });
    ExecuteTriggers();
}

void MetaEnitity::ExecuteTriggers()
{
    _triggers.ForEach([](MetaEntityTrigger& trigger) {
        if (!trigger.Started || !trigger.Completed())
            return;
        trigger.ExecuteActions();
        trigger.Reset();
    });
}

void MetaEnitity::DoDropStuffAction(const DropStuffAction& action)
{
    const DropStuffActionConfig& config = action.Config();
    // The roll comes from the battle's own generator, so an added or skipped draw shifts the
    // results that follow.
    if (!Core->Random->Bool(config.Chance))
        return;
    Drop* drop = Require(config.DropConfig, "The action's DropConfig").CreateDrop(config.Amount, this);
    Core->EventBus->Publish<DropEvent>(this, {drop});
    // The drop goes back to the pool as soon as the event has been published, so a listener must
    // not keep the pointer.
    drop->DestroyToPool();
}
}
