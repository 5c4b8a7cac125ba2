#pragma once

#include "engine/scene/Component.h"

namespace Game
{
class NavigationManager;

// Keeps taps from the screens while one gives way to another: the navigator would refuse whatever they ask of it.
class NavigationCover : public Engine::Component
{
public:
    DESCRIBED(NavigationCover);

private:
    void LateUpdate() override;

    Engine::Ref<NavigationManager> _navigator;
    Engine::Ref<Engine::SceneObject> _cover;
};
}
