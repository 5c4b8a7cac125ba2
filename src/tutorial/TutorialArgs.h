#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Ref.h"
#include "model/battle/core/GameResultType.h"

namespace Engine
{
class SceneObject;
}

namespace Game
{
class GenericPanelRef;

// What an event that the tutorial follows may tell it. Most events leave all of it empty.
struct TutorialArgs
{
    GameEngine::GameResultType resultType = GameEngine::GameResultType::Defeat;
    // Something to point at.
    Engine::Ref<Engine::SceneObject> movingObject;
    Engine::AssetRef<GenericPanelRef> panelRef;
};
}
