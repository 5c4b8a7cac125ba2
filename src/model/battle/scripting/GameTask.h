#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/scripting/TaskFilter.h"

namespace GameEngine
{
// One objective during a battle. It listens to one kind of bus event, counts what its filters accept, and reports its
// progress on the bus. A level's tasks are visible; those of its generator rules are hidden.
class GameTask : public Entity
{
public:
    enum class EventType
    {
        ProgressChanged,
        Completed
    };

    struct TaskEventArgs
    {
        GameTask::EventType EventType = GameTask::EventType::ProgressChanged;
    };

    // The sender is the task.
    struct TaskEvent : BusEvent<TaskEventArgs>
    {
    };

    std::shared_ptr<const TaskConfig> Config;
    bool Started = false;
    bool Completed = false;
    bool Hidden = false;
    std::vector<std::unique_ptr<TaskFilter>> RequiredFilters;
    std::vector<std::unique_ptr<TaskFilter>> OptionalFilters;
    std::vector<std::unique_ptr<TaskFilter>> FailFilters;

    // Every kind of task is announced as a GameTask.
    template <class T>
    static T* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const TaskConfig> taskConfig,
                     bool hidden)
    {
        T* task = Init<T>(entityCreateArgs);
        task->Configure(std::move(taskConfig), hidden);
        NotifyCreated<GameTask>(entityCreateArgs, task);
        return task;
    }

    void Start();
    void Stop();
    void Complete();
    // Counts from 0 again, also after completion.
    virtual void Restart();

    bool IsPassFilters(FilterableValues& filterableValues) const;
    // What is left to do. It may be negative once a fractional task has overshot.
    virtual int Remaining() const = 0;
    virtual std::string GetTaskDescription() const = 0;
    std::string ToString() const override;

    void NotifyProgressChange();
    void NotifyCompleted();

protected:
    virtual void ResetCount() = 0;
    virtual void HandlerAction(Utility::SubAction subAction) = 0;
    void OnDestroyed() override;

    // Whether an event that reaches the task's handler may count.
    bool IsListening(IEventSender* sender, const std::type_info& args) const;

private:
    void Configure(std::shared_ptr<const TaskConfig> taskConfig, bool hidden);
};
ENUM_NAMES(GameTask::EventType, ProgressChanged, Completed)
}
