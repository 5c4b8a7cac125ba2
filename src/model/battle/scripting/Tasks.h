#pragma once

#include "model/battle/core/BattleEvents.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/scripting/GameTask.h"

// The five kinds of task. They differ in the event that they hear and in what it adds to their count.
namespace GameEngine
{
template <class TConfig>
class CountingTask : public GameTask
{
public:
    using Number = decltype(TConfig::Amount);

    Number Count = 0;

    Number Amount() const { return static_cast<const TConfig&>(*Config).Amount; }

protected:
    void ResetCount() override { Count = 0; }

    // A whole count stops at its amount, so nothing is left of a complete task, even of one whose amount is below 1.
    int RemainingOfWhole() const { return Completed ? 0 : Amount() - Count; }

    void Advance(Number amount)
    {
        Count += amount;
        if (Count >= Amount())
            Complete();
        else
            NotifyProgressChange();
    }
};

// The scene marks the icon of such a task with a target.
struct ITaskDestroy
{
};

class DestroyTask : public CountingTask<DestoryTaskConfig>, public ITaskDestroy
{
public:
    int Remaining() const override { return RemainingOfWhole(); }
    std::string GetTaskDescription() const override;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const DestroyedEventArgs& args);
};

class FireWeaponTask : public CountingTask<FireWeaponTaskConfig>
{
public:
    int Remaining() const override { return RemainingOfWhole(); }
    std::string GetTaskDescription() const override;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const FireWeaponEventArgs& args);
};

class DealDamageTask : public CountingTask<DealDamageTaskConfig>
{
public:
    int Remaining() const override;
    std::string GetTaskDescription() const override;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const FireWeaponEventArgs& args);
};

class CollectDropTask : public CountingTask<CollectDropTaskConfig>
{
public:
    int Remaining() const override;
    std::string GetTaskDescription() const override;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const MetaEnitity::DropEventArgs& args);
};

class MatchingCountTask : public CountingTask<MatchingCountTaskConfig>
{
public:
    int Remaining() const override { return RemainingOfWhole(); }
    std::string GetTaskDescription() const override;

private:
    void HandlerAction(Utility::SubAction subAction) override;
    void OnEvent(IEventSender* sender, const MatchingChainEventArgs& args);
};
}
