#pragma once

#include "engine/scene/Component.h"
#include "ui/Refs.h"

namespace Game
{
// The place at the top of the screen where a battle's task icons line up.
class TaskPanel : public Engine::Component
{
public:
    DESCRIBED(TaskPanel);

    Engine::SceneObject& TaskRoot() const { return *_taskRoot; }

private:
    void Wake() override { _ref->Init(this); }

    Engine::AssetRef<TaskPanelRef> _ref;
    Engine::Ref<Engine::SceneObject> _taskRoot;
};
}
