#pragma once

#include "model/battle/scripting/GameTask.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"

namespace GameEngine
{
class Level;

// Scripts a level's refills. It watches a few hidden tasks and, whenever they are complete, queues its piece on the
// board and starts again those that its mode names.
class ShapeGeneratorRule : public UnmanagedEntity
{
public:
    GameEngine::Level* Level = nullptr;
    std::shared_ptr<const ShapeGeneratorRuleConfig> Config;

    static ShapeGeneratorRule* Create(GameEngine::Level* level, std::shared_ptr<const ShapeGeneratorRuleConfig> config);
    void Start();
    void Stop();
    // Subscribes or unsubscribes the rule's watch on its tasks; asking for the state it is in does nothing.
    void DoSubAction(Utility::SubAction subAction);

protected:
    void OnDestroyed() override { Stop(); }

private:
    // Hears the completions of every task on the bus, and acts on those of its own.
    void _taskEventHandeler(IEventSender* sender, const GameTask::TaskEventArgs& args);
    void RestartTasks(const GameTask* fired);

    // Handles, because the battle's manager destroys the tasks before the level and its rules.
    std::vector<Utility::Handle<GameTask>> _tasks;
    std::optional<Utility::SubAction> _subState;
    int _activationCount = 0;
};
}
