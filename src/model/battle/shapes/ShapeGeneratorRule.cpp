/*
 * Turns completed tasks into pieces queued on the board. Create builds the tasks and fills a
 * pooled rule; Start subscribes to the core's event bus and starts the tasks. A completion then
 * passes three checks, whether the task is the rule's own, whether the combination holds and
 * whether the limit allows it, before the board gets the piece. The restart of the tasks goes
 * through the core's delayed actions.
 */
#include "model/battle/shapes/ShapeGeneratorRule.h"

#include "model/battle/board/Board.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/Level.h"

namespace GameEngine
{
using Utility::Handle;
using Utility::SubAction;

ShapeGeneratorRule* ShapeGeneratorRule::Create(GameEngine::Level* level,
                                               std::shared_ptr<const ShapeGeneratorRuleConfig> config)
{
    std::vector<Handle<GameTask>> tasks;
    for (const auto& taskConfig : Utility::Require(config, "A generator rule of the level").TaskConfigs)
        tasks.emplace_back(
            Utility::Require(taskConfig, "A generator rule's task").CreateTask(level->GetEntityCreateArgs(), true));

    // A pooled object keeps its old values, so each field is set again; an empty _subState lets
    // the next Start subscribe.
    ShapeGeneratorRule* rule = ClassPool<ShapeGeneratorRule>::Get();
    rule->Level = level;
    rule->Config = std::move(config);
    rule->_tasks = std::move(tasks);
    rule->_subState.reset();
    rule->_activationCount = 0;
    return rule;
}

void ShapeGeneratorRule::Start()
{
    // Subscribed first, so that a task which completes while it starts is heard.
    DoSubAction(SubAction::Subscribe);
    for (const auto& task : _tasks)
        task->Start();
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void ShapeGeneratorRule::Stop()
{
    DoSubAction(SubAction::UnSubscribe);
    for (const auto& task : _tasks)
        if (task && task->Started)
            task->Stop();
    NotifyBaseEntityEvent(BaseEventType::Stopped);
}

void ShapeGeneratorRule::DoSubAction(SubAction subAction)
{
    // The exchange stores the new state and compares the old one. An empty state equals neither
    // action, so the first call goes through.
    if (std::exchange(_subState, subAction) != subAction)
        Level->Core->EventBus->Sub<GameTask::TaskEvent>(subAction, this, &ShapeGeneratorRule::_taskEventHandeler);
}

void ShapeGeneratorRule::_taskEventHandeler(IEventSender* sender, const GameTask::TaskEventArgs& args)
{
    if (args.EventType != GameTask::EventType::Completed)
        return;
    const Handle<GameTask> fired = dynamic_cast<GameTask*>(sender);
    if (!fired || !std::ranges::count(_tasks, fired))
        return;
    if (!BoolComprasions::Check(_tasks, Config->Comprasion, [](const auto& task) { return task->Completed; }))
        return;

    // With a limit of 2 the rule fires at counts 0 and 1, and the third time stops instead; a
    // limit of 0 stops it at the first.
    if (Config->ActivationLimit >= 0 && _activationCount >= Config->ActivationLimit)
    {
        Stop();
        return;
    }

    // The piece is queued at once, so that the refill of this very chain can bring it. The restart waits, or the rest
    // of the chain would count towards the next one.
    ++_activationCount;
    Level->Core->Board->AddShapeToGenerator(Config->ShapeConfig);
    Level->Core->DelayedActions.push_back([rule = Handle(this), fired] {
        if (rule)
            rule->RestartTasks(fired.Get());
    });
}

void ShapeGeneratorRule::RestartTasks(const GameTask* fired)
{
    using enum ShapeGeneratorOperationMode;
    const ShapeGeneratorOperationMode mode = Config->OperationMode;
    // The fired task asks for ResetSingle and the others for ResetExcept, so DoNotReset matches
    // none.
    for (const auto& task : _tasks)
        if (task && (mode == ResetAll || mode == (task == fired ? ResetSingle : ResetExcept)))
            task->Restart();
}
}
