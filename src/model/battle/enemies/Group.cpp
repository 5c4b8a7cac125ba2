/*
 * Runs one wave from its start condition to the death of its enemies. Start draws the difficulty
 * multipliers, and each tick then tests the start condition, moves on to the next echelon when the
 * current one allows it, and ticks that echelon. When the echelons are used up the group stops,
 * but it goes on ticking to see whether its enemies are worn down. The start, stop and
 * full-destroy actions change the battle's flags, which the start conditions of groups read.
 */
#include "model/battle/enemies/Group.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Echelon.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/scripting/FlagExtensions.h"

#include <ranges>

namespace GameEngine
{
using Utility::Require;

// With a limit of 0.2, a single enemy at 0.15 passes, but two at 0.05 each do not.
bool IsWornDown(const std::vector<MetaEnitity*>& aliveObjects, float remainingHP)
{
    return aliveObjects.empty() || (aliveObjects.size() == 1 && aliveObjects[0]->NormalizedStrength() <= remainingHP);
}

// CurrentEchelon and AliveObjects are not reset here, because OnDestroyed has cleared both.
Group* Group::Create(GameEngine::Level* level, std::shared_ptr<const GroupConfig> config)
{
    Require(config, "A group of the level");
    Group* group = ClassPool<Group>::Get();
    group->Level = level;
    group->Config = std::move(config);
    group->Started = false;
    group->FullDestroy = false;
    group->StartTime = 0;
    group->StartConditionPassTime = 0;
    group->StartConditionPassed = false;
    group->EchelonCount = 0;
    group->DamageMult.reset();
    group->StrengthMult.reset();
    return group;
}

void Group::Start(const DifficultyConfig* difficultyConfig, const DifficultyModConfig* difficultyModConfig,
                  DifficultyActivationSettings difficultyActivationSettings)
{
    Started = true;
    if (difficultyConfig)
    {
        using namespace DifficultyExtensions;
        const DifficultyConfig& config = *difficultyConfig;
        const MetaEntityConfig& enemy = Require(Config->ObjectConfig, "The group's ObjectConfig");
        const DifficultyActivationData activation =
            GetActivationData(Level->LevelProgress.get(), &config, difficultyModConfig, difficultyActivationSettings);
        DeterministicRandom& random = *Level->Core->Random;
        // Drawn once per group, so its enemies share the same multipliers. Damage is drawn before
        // strength from the battle's random sequence, and swapping them would change both results.
        DamageMult = GetMult(enemy.GetInitialDamage(), config.DamageEnabled, config, activation, random);
        StrengthMult = GetMult(enemy.GetInitialStrength(), config.StrengthEnabled, config, activation, random);
    }
    // Must precede the check, which measures the delay from it. With a delay of 0, that test
    // already holds here.
    StartTime = Now();
    CheckStartCondition();
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void Group::Stop()
{
    // A second call, or one before Start, does nothing, so the stop action does not run twice for
    // one start.
    if (!std::exchange(Started, false))
        return;
    if (CurrentEchelon)
        CurrentEchelon->Stop();
    DoStopAction();
    NotifyBaseEntityEvent(BaseEventType::Stopped);
}

void Group::OnDestroyed()
{
    AliveObjects.clear();
    DropEchelon();
}

float Group::Now() const
{
    return Level->Core->CurrentTime;
}

void Group::OnTick(float dt)
{
    if (!Started)
    {
        // Looked at only after the group has stopped, since AliveObjects can also be empty between
        // two echelons. StartConditionPassed keeps out a group that is still waiting for its
        // Start.
        if (StartConditionPassed && IsWornDown(AliveObjects, Config->FullDestroyRemainingHP))
            ForceFullDestroy();
        return;
    }

    CheckStartCondition();
    AdvanceEchelon();
    // AdvanceEchelon may just have stopped the group; the echelon is then stopped too and ignores
    // this tick.
    if (CurrentEchelon)
        CurrentEchelon->Tick(dt);
}

void Group::CheckStartCondition()
{
    if (StartConditionPassed)
        return;

    // Test 0 is the delay; the flags follow.
    const GroupStartCondition& condition = Config->StartCondition;
    const auto holds = [&](std::size_t test) {
        if (test == 0)
            return Now() >= StartTime + condition.Delay;
        return Level->Core->Flags.DoComprasion(condition.FlagComprasions[test - 1]);
    };
    // With two flag comparisons the tests are 0, 1 and 2, and test 2 reads the comparison at index
    // 1.
    if (BoolComprasions::Check(std::views::iota(std::size_t{0}, condition.FlagComprasions.size() + 1),
                               condition.Comprasion, holds))
        ForceStartConditionPassed();
}

void Group::ForceStartConditionPassed()
{
    if (std::exchange(StartConditionPassed, true))
        return;
    StartConditionPassTime = Now();
    DoStartAction();
}

void Group::AdvanceEchelon()
{
    if (!StartConditionPassed || Now() < StartConditionPassTime + Config->FirstSpawnDelay)
        return;
    if (CurrentEchelon && !CurrentEchelon->NextEchelonConditionPassed)
        return;

    // Reached only after the last echelon's own condition has passed, so the group does not stop
    // while that echelon is still spawning.
    const bool isExhausted = Config->EchelonCount != GroupConfig::Endless && EchelonCount >= Config->EchelonCount;
    if (isExhausted || Config->EchelonConfigs.empty())
        Stop();
    else
        ForceSpawnNextEchelon();
}

// EchelonConfigs must not be empty, as its size is the divisor. The configs repeat in turn: two
// configs and a count of 5 give 0, 1, 0, 1, 0. The enemies of the dropped echelon stay in the
// group's AliveObjects.
void Group::ForceSpawnNextEchelon()
{
    DropEchelon();
    const auto& configs = Config->EchelonConfigs;
    const int turn = Utility::Wrapping::Remainder(EchelonCount, static_cast<int>(configs.size()));
    CurrentEchelon = Echelon::Create(this, configs[turn]);
    CurrentEchelon->Start();
    ++EchelonCount;
}

void Group::DropEchelon()
{
    DestroyToPoolExt(CurrentEchelon);
    // The echelon has gone back to its pool, so the pointer must not be used again.
    CurrentEchelon = nullptr;
}

void Group::ForceFullDestroy()
{
    if (!std::exchange(FullDestroy, true))
        FlagExtensions::DoOperations(Config->FullDestroyAction, Level->Core->Flags);
}

void Group::DoStartAction()
{
    FlagExtensions::DoOperations(Config->StartAction, Level->Core->Flags);
}

void Group::DoStopAction()
{
    FlagExtensions::DoOperations(Config->StopAction, Level->Core->Flags);
}

// A null echelon is accepted: the enemy then belongs to the group alone.
void Group::Spawn(Echelon* echelon)
{
    Core& core = *Level->Core;
    MetaEnitity* enemy = MetaEnitity::Create(Level->GetEntityCreateArgs(), Config->ObjectConfig);
    if (echelon)
        echelon->AliveObjects.push_back(enemy);
    AliveObjects.push_back(enemy);
    core.MetaEnitities.push_back(enemy);

    // The multipliers and the subscription come before Start, so the enemy starts with its final
    // strength and damage, and the group hears events raised while it starts.
    enemy->SetDifficulty(DamageMult, StrengthMult);
    enemy->BaseEntityEvent.Subscribe(this, &Group::OnObjectEvent);
    enemy->Start(core.CurrentLine(), Config->IsTarget, Config->TargetColor);
}

void Group::OnObjectEvent(BaseEntity& object, const BaseEntityEventArgs& args)
{
    if (args.EventType != BaseEventType::Destroyed)
        return;

    // Its echelon may be gone. A later one does not list it, and so is left as it is.
    if (CurrentEchelon)
        std::erase(CurrentEchelon->AliveObjects, &object);
    // IsWornDown reads the strength of the last listed enemy, so a destroyed one must not stay in
    // the list.
    std::erase(AliveObjects, &object);
    std::erase(Level->Core->MetaEnitities, &object);
    object.BaseEntityEvent.Unsubscribe(this, &Group::OnObjectEvent);
}
}
