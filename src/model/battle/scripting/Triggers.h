/*
 * Gives the triggers their typed configuration and their test for being complete. A trigger
 * gathers time, events or damage in its counter or flag, Completed compares that with the
 * configuration, and OnReset clears it for the next round. Three kinds listen on the event bus,
 * the time trigger lives on ticks, and the strength trigger is told of damage by a direct call.
 */
#pragma once

#include "model/battle/board/Board.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/scripting/MetaEntityTrigger.h"

// The five kinds of trigger. A kind is also named in TriggerCollection.cpp, whose collections take no other, and its
// configuration in TriggerConfig.h gets a wrapper in data-assets/scripting/TriggerWrappers.h for content to write.
namespace GameEngine
{
struct DamageHandleResult;

template <class TConfig>
class TriggerOf : public MetaEntityTrigger
{
public:
    // The trigger shares ownership of its configuration, which must therefore already be held by a
    // shared_ptr, or shared_from_this throws.
    TriggerOf(MetaEnitity& entity, const TConfig& config) : MetaEntityTrigger(entity, config.shared_from_this()) {}

    // The cast holds because the constructor takes nothing but a TConfig.
    const TConfig& Config() const { return static_cast<const TConfig&>(MetaEntityTrigger::Config()); }
};

// Complete when its counter has reached one field of its configuration.
template <class TConfig, class Number, Number TConfig::* Threshold>
class CountingTrigger : public TriggerOf<TConfig>
{
public:
    using TriggerOf<TConfig>::TriggerOf;

    Number Counter = 0;

    // Reaching the threshold is enough, and a threshold of 0 is met with nothing counted.
    bool Completed() const override { return Counter >= this->Config().*Threshold; }

private:
    // What went over the threshold is dropped: with a Duration of 1 and a counter at 1.25, the
    // next round starts from 0, not from 0.25.
    void OnReset() override { Counter = 0; }
};

class TimeTrigger final : public CountingTrigger<TimeTriggerConfig, float, &TimeTriggerConfig::Duration>
{
public:
    using CountingTrigger::CountingTrigger;

private:
    void OnTick(float dt) override { Counter += dt; }
};

class DestroyTrigger final : public TriggerOf<DestroyTriggerConfig>
{
public:
    using TriggerOf::TriggerOf;

    // Stays set until the reset, so a later event cannot undo it.
    bool IsDestroyed = false;

    bool Completed() const override { return IsDestroyed; }

private:
    void OnReset() override { IsDestroyed = false; }
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const DestroyedEventArgs& args);
};

class MatchingCountTrigger final
    : public CountingTrigger<MatchingCountTriggerConfig, int, &MatchingCountTriggerConfig::Matchings>
{
public:
    using CountingTrigger::CountingTrigger;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const MatchingChainEventArgs& args);
};

class ResourceCountTrigger final
    : public CountingTrigger<ResourceCountTriggerConfig, float, &ResourceCountTriggerConfig::Resources>
{
public:
    using CountingTrigger::CountingTrigger;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const Board::ResourceEventArgs& args);
};

class StrengthLossTrigger final
    : public CountingTrigger<StrengthLossTriggerConfig, float, &StrengthLossTriggerConfig::LostPercentage>
{
public:
    using CountingTrigger::CountingTrigger;

    void OnHandledDamage(const DamageHandleResult& result);
};
}
