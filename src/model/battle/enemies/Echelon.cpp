/*
 * Spawns the enemies of one echelon at an interval and works out when the next echelon may come.
 * Each tick first tests that condition and then queues an enemy if one is due; the group creates
 * it later from the battle's CreateList. Matchings and resources are counted through bus events
 * from Start until the echelon is destroyed, so those that happen during spawning count too.
 */
#include "model/battle/enemies/Echelon.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Group.h"
#include "model/battle/enemies/Level.h"

namespace GameEngine
{
using Utility::Handle;
using Utility::SubAction;

// Pooled objects keep old values, so the fields are reset here. AliveObjects is not among them:
// OnDestroyed has emptied it.
Echelon* Echelon::Create(GameEngine::Group* group, std::shared_ptr<const EchelonConfig> config)
{
    Utility::Require(config, "An echelon of the group");
    Echelon* echelon = ClassPool<Echelon>::Get();
    echelon->Group = group;
    echelon->Config = std::move(config);
    echelon->Started = false;
    echelon->ObjectSpawnTime = 0;
    echelon->ObjcetCount = 0;
    echelon->NextEchelonConditionPassed = false;
    echelon->_matchingCountTracking = 0;
    echelon->_resourceCountTracking = 0;
    return echelon;
}

void Echelon::Start()
{
    ObjectSpawnTime = 0;
    Started = true;
    CheckNextEchelonCondition();
    HandleNextEchelonCondition(SubAction::Subscribe);
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void Echelon::Stop()
{
    Started = false;
    NotifyBaseEntityEvent(BaseEventType::Stopped);
}

void Echelon::OnDestroyed()
{
    // The bus is reached through Group and Level, so both must still be valid here.
    HandleNextEchelonCondition(SubAction::UnSubscribe);
    AliveObjects.clear();
}

Core& Echelon::Battle() const
{
    return *Group->Level->Core;
}

void Echelon::OnTick(float)
{
    if (!Started)
        return;
    // The check comes first: an enemy queued in this step is not alive yet, and would pass for dead.
    CheckNextEchelonCondition();
    SpawnWhenDue();
}

// The first enemy comes without a wait. The interval then runs from the step of the last spawn:
// with a delay of 2 and a spawn at 10.1, the next is due from 12.1.
void Echelon::SpawnWhenDue()
{
    const float now = Battle().CurrentTime;
    if (ObjcetCount >= Config->ObjectCount ||
        (ObjcetCount > 0 && now < ObjectSpawnTime + Config->NextObjectConditionDelay))
        return;

    ObjectSpawnTime = now;
    ++ObjcetCount;
    // The handles let the queued action notice that the group has gone by the time it runs.
    // ObjcetCount has already risen, so it counts queued enemies.
    Battle().CreateList.push_back([group = Handle(Group), echelon = Handle(this)] {
        if (group)
            group->Spawn(echelon.Get());
    });
}

void Echelon::CheckNextEchelonCondition()
{
    // Once passed, the condition stays passed, even if its rules would no longer hold.
    if (NextEchelonConditionPassed || ObjcetCount < Config->ObjectCount)
        return;
    constexpr std::array Rules{Rule::RemainingStrength, Rule::Delay, Rule::Matchings, Rule::Resources};
    NextEchelonConditionPassed = BoolComprasions::Check(Rules, Config->NextEchelonCondition.Comprasion,
                                                        [this](Rule rule) { return Holds(rule); });
}

// Asked only once every enemy has been spawned.
bool Echelon::Holds(Rule rule) const
{
    // A count of 0 holds at once, because tracking starts at 0. That is why
    // HandleNextEchelonCondition can skip the subscription for it.
    const NextEchelonCondition& condition = Config->NextEchelonCondition;
    switch (rule)
    {
    case Rule::RemainingStrength: return IsWornDown(AliveObjects, condition.RemainingHP);
    case Rule::Delay: return Battle().CurrentTime >= ObjectSpawnTime + condition.DelayAfterLastSpawn;
    case Rule::Matchings: return _matchingCountTracking >= condition.MatchingsCount;
    case Rule::Resources: return _resourceCountTracking >= condition.ResourcesCount;
    }
    return false;
}

void Echelon::HandleNextEchelonCondition(SubAction subAction)
{
    EventBus& bus = *Battle().EventBus;
    if (Config->NextEchelonCondition.MatchingsCount > 0)
        bus.Sub<MatchingChainEvent>(subAction, this, &Echelon::OnMatchingChain);
    if (Config->NextEchelonCondition.ResourcesCount > 0)
        bus.Sub<Board::ResourceEvent>(subAction, this, &Echelon::OnResources);
}

void Echelon::OnMatchingChain(IEventSender*, const MatchingChainEventArgs& args)
{
    if (args.State == MatchingChainState::CountMatching)
        _matchingCountTracking += 1;
}

void Echelon::OnResources(IEventSender*, const Board::ResourceEventArgs& args)
{
    _resourceCountTracking += args.Total;
}
}
