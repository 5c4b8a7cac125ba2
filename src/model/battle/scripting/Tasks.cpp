/*
 * Defines the kinds of task: which bus event each listens to, how much an event adds and how the
 * task describes itself. A config's CreateTask makes its task through GameTask::Create. Start and
 * Stop then call HandlerAction, which uses one line for subscribing and unsubscribing, so both
 * name the same event and handler. OnEvent asks IsListening first, then the filters except for
 * matching chains, and passes an amount to Advance.
 */
#include "model/battle/scripting/Tasks.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/scripting/FilterableValues.h"

#include <cmath>

namespace GameEngine
{
using Utility::Format;
using Utility::SubAction;

namespace
{
// The caller names Values and Args is deduced. The event is copied into a fresh object because
// IsPassFilters writes Core into it.
template <class Values, class Args>
bool Accepts(const GameTask& task, const Args& args)
{
    Values values;
    values.CopyFrom(args);
    return task.IsPassFilters(values);
}

// Towards zero. A cast alone would be undefined for an amount that no int can hold.
int Truncate(float amount)
{
    // A float holds 2e9 exactly, and it fits a 32-bit int. The largest such int, 2147483647, would
    // round up to 2147483648 as a float and overflow the cast.
    constexpr float Limit = 2e9f;
    // NaN is tested first because its comparisons are false, so clamp could not bound it. 2.9
    // gives 2, -2.9 gives -2 and infinity gives 2000000000.
    return std::isnan(amount) ? 0 : static_cast<int>(std::clamp(amount, -Limit, Limit));
}
}

GameTask* DestoryTaskConfig::CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const
{
    // The task shares ownership of its config, so the config must be held by a shared_ptr here;
    // otherwise shared_from_this throws std::bad_weak_ptr.
    return GameTask::Create<DestroyTask>(entityCreateArgs, shared_from_this(), hidden);
}

std::string DestroyTask::GetTaskDescription() const
{
    return Format("{0} [{1}/{2}]", "DestroyTask", Count, Amount());
}

void DestroyTask::HandlerAction(SubAction subAction)
{
    Core->EventBus->Sub<DestroyedEvent>(subAction, this, &DestroyTask::OnEvent);
}

void DestroyTask::OnEvent(IEventSender* sender, const DestroyedEventArgs& args)
{
    // The order matters: a task that is stopped or completed does not run its filters.
    if (IsListening(sender, typeid(args)) && Accepts<DestroyedEntityFV>(*this, args))
        Advance(1);
}

GameTask* FireWeaponTaskConfig::CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const
{
    return GameTask::Create<FireWeaponTask>(entityCreateArgs, shared_from_this(), hidden);
}

std::string FireWeaponTask::GetTaskDescription() const
{
    return Format("{0} [{1}/{2}]", "FireWeaponTask", Count, Amount());
}

void FireWeaponTask::HandlerAction(SubAction subAction)
{
    Core->EventBus->Sub<FireWeaponEvent>(subAction, this, &FireWeaponTask::OnEvent);
}

void FireWeaponTask::OnEvent(IEventSender* sender, const FireWeaponEventArgs& args)
{
    // A shot counts as 1 whatever damage it did.
    if (IsListening(sender, typeid(args)) && Accepts<FireWeaponFV>(*this, args))
        Advance(1);
}

GameTask* DealDamageTaskConfig::CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const
{
    return GameTask::Create<DealDamageTask>(entityCreateArgs, shared_from_this(), hidden);
}

std::string DealDamageTask::GetTaskDescription() const
{
    return Format("{0} [{1:F2}/{2}]", "DealDamageTask", Count, Amount());
}

void DealDamageTask::HandlerAction(SubAction subAction)
{
    // The same event as for FireWeaponTask, but here its damage is counted.
    Core->EventBus->Sub<FireWeaponEvent>(subAction, this, &DealDamageTask::OnEvent);
}

void DealDamageTask::OnEvent(IEventSender* sender, const FireWeaponEventArgs& args)
{
    // What landed is the initial damage less the part left unhandled: 10 with 4 unhandled adds 6.
    // Damage is dereferenced unchecked, so the event must carry it.
    if (IsListening(sender, typeid(args)) && Accepts<FireWeaponFV>(*this, args))
        Advance(args.Damage->InitialDamage - args.Damage->UnhandledDamage);
}

int DealDamageTask::Remaining() const
{
    // Rounds down, not towards zero: 2.5 left gives 2, and an overshoot of 0.5 gives -1.
    return Truncate(std::floor(Amount() - Count));
}

GameTask* CollectDropTaskConfig::CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const
{
    return GameTask::Create<CollectDropTask>(entityCreateArgs, shared_from_this(), hidden);
}

std::string CollectDropTask::GetTaskDescription() const
{
    return Format("{0} [{1}/{2}]", "CollectDropTask", Count, Amount());
}

void CollectDropTask::HandlerAction(SubAction subAction)
{
    Core->EventBus->Sub<MetaEnitity::DropEvent>(subAction, this, &CollectDropTask::OnEvent);
}

void CollectDropTask::OnEvent(IEventSender* sender, const MetaEnitity::DropEventArgs& args)
{
    // The filters see the drop itself, not the whole event. The count grows by the drop's amount,
    // so one large drop may finish the task.
    if (IsListening(sender, typeid(args)) && Accepts<DropFV>(*this, args.Drop))
        Advance(args.Drop->Amount);
}

int CollectDropTask::Remaining() const
{
    // Rounds towards zero, so an overshoot of 0.5 gives 0 here, where DealDamageTask gives -1.
    return Truncate(Amount() - Count);
}

GameTask* MatchingCountTaskConfig::CreateTask(const EntityCreateArgs& entityCreateArgs, bool hidden) const
{
    return GameTask::Create<MatchingCountTask>(entityCreateArgs, shared_from_this(), hidden);
}

std::string MatchingCountTask::GetTaskDescription() const
{
    return Format("{0} [{1}/{2}]", "MatchingCountTask", Count, Amount());
}

void MatchingCountTask::HandlerAction(SubAction subAction)
{
    Core->EventBus->Sub<MatchingChainEvent>(subAction, this, &MatchingCountTask::OnEvent);
}

void MatchingCountTask::OnEvent(IEventSender* sender, const MatchingChainEventArgs& args)
{
    // Events that report the chain in another state are ignored.
    if (IsListening(sender, typeid(args)) && args.State == MatchingChainState::CountMatching)
        Advance(1);
}
}
