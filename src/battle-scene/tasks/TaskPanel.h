#pragma once

#include "engine/assets/Template.h"
#include "engine/scene/Component.h"
#include "ui/Refs.h"
#include "utility/Handle.h"

namespace GameEngine
{
class Core;
}

namespace Game
{
class MovesLeft;

// The place at the top of the screen where a battle's task icons line up, after the moves that are left when the
// level limits them. The task root holds the icons alone; the moves stand before it, in the panel's own row.
class TaskPanel : public Engine::Component
{
public:
    DESCRIBED(TaskPanel);

    Engine::SceneObject& TaskRoot() const { return *_taskRoot; }
    void Follow(GameEngine::Core& core);

private:
    void Wake() override { _ref->Init(this); }
    void Update() override;

    Engine::AssetRef<TaskPanelRef> _ref;
    Engine::Ref<Engine::SceneObject> _taskRoot;
    Engine::Template<MovesLeft> _movesTemplate; // optional

    Utility::Handle<GameEngine::Core> _core;
    Engine::Ref<MovesLeft> _moves;
};
}
