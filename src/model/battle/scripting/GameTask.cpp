/*
 * Runs the life of a battle task from configuration to completion. Start subscribes the concrete
 * task's handler to the bus and Stop unsubscribes it. Complete runs the configured flag
 * operations, stops the task and then announces the completion. Started and Completed guard this
 * order: Start, Stop and Complete throw when called in the wrong state.
 */
#include "model/battle/scripting/GameTask.h"

#include "model/battle/core/Core.h"
#include "model/battle/scripting/FlagExtensions.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "utility/Log.h"

namespace GameEngine
{
using Utility::SubAction;

namespace
{
// Keeps the order of the configs, which is also the order in which IsPassFilters asks the filters.
std::vector<std::unique_ptr<TaskFilter>> CreateFilters(const std::vector<std::shared_ptr<TaskFilterConfig>>& configs)
{
    std::vector<std::unique_ptr<TaskFilter>> filters;
    for (const auto& config : configs)
        filters.push_back(Utility::Require(config, "A filter of the task").CreateFilter());
    return filters;
}
}

void GameTask::Configure(std::shared_ptr<const TaskConfig> taskConfig, bool hidden)
{
    Config = std::move(taskConfig);
    Started = false;
    Completed = false;
    Hidden = hidden;
    ResetCount();
    RequiredFilters = CreateFilters(Config->RequiredFilters);
    OptionalFilters = CreateFilters(Config->OptionalFilters);
    FailFilters = CreateFilters(Config->FailFilters);
}

void GameTask::Start()
{
    if (Started)
        throw GetException("Already started", "Start");
    // The state and the count are settled before the subscription, and Started is announced last,
    // so its listeners find a task that already counts.
    Started = true;
    Completed = false;
    ResetCount();
    HandlerAction(SubAction::Subscribe);
    NotifyBaseEntityEvent(BaseEventType::Started);
}

void GameTask::Stop()
{
    if (!Started)
        throw GetException("Not yet started", "Stop");
    // Completed is left as it is, so a task that Complete has stopped stays completed until the
    // next Start.
    Started = false;
    HandlerAction(SubAction::UnSubscribe);
    NotifyBaseEntityEvent(BaseEventType::Stopped);
}

void GameTask::Complete()
{
    if (!Started)
        throw GetException("Not yet started", "Complete");
    if (Completed)
        throw GetException("Already completed", "Complete");
    // Set first, so that an event arriving during the steps below is refused by IsListening and
    // cannot complete the task twice.
    Completed = true;
    FlagExtensions::DoOperations(Config->CompleteAction, Core->Flags);
    // Stopping comes before the announcement, so a listener that restarts the task from it finds
    // Started false.
    Stop();
    NotifyCompleted();
}

void GameTask::Restart()
{
    if (Started)
        Stop();
    Start();
}

void GameTask::OnDestroyed()
{
    // Removes the handler from the bus if the task is still running; without the check, Stop would
    // throw for an idle task.
    if (Started)
        Stop();
}

bool GameTask::IsListening(IEventSender* sender, const std::type_info& args) const
{
    if (Completed)
        Utility::Log::E(Utility::Format("Task {0} event handler raised after completion. Sender: {1}, Args {2}", *this,
                                        dynamic_cast<BaseEntity*>(sender), ClassName(args)));
    // A publication still reaches a task that an earlier handler has stopped, as a rule does at its limit.
    return Started && !Completed;
}

bool GameTask::IsPassFilters(FilterableValues& filterableValues) const
{
    // The flag filter reads the battle's flags through this pointer and gives no verdict while it
    // is null.
    filterableValues.Core = Core;
    const auto accepts = [&](const auto& filter) { return filter->IsPass(filterableValues); };
    if (!std::ranges::all_of(RequiredFilters, accepts) || std::ranges::any_of(FailFilters, accepts))
        return false;

    // Capped at the number of filters, so a minimum of 3 with 2 filters asks for both. A minimum
    // of 0 or less needs none.
    int needed = std::min(static_cast<int>(OptionalFilters.size()), Config->MinimumOptionalFiltersToPass);
    // An acceptance subtracts 1 and a refusal 0. With 2 needed, the answers yes, no, yes leave 1,
    // 1, 0, and later filters are not asked.
    for (auto filter = OptionalFilters.begin(); needed > 0 && filter != OptionalFilters.end(); ++filter)
        needed -= accepts(*filter);
    return needed <= 0;
}

void GameTask::NotifyProgressChange()
{
    Core->EventBus->Publish<TaskEvent>(this, {EventType::ProgressChanged});
}

void GameTask::NotifyCompleted()
{
    Core->EventBus->Publish<TaskEvent>(this, {EventType::Completed});
}

std::string GameTask::ToString() const
{
    return GetTaskDescription() + (Completed ? " (Completed)" : "");
}
}
