#pragma once

#include "engine/scene/Component.h"
#include "ui/Refs.h"

namespace Game
{
class NavigationManager;

// Keeps taps from the screens while one gives way to another: the navigator would refuse whatever they ask of it, and
// a screen whose one way on was refused so, such as a reward's Continue, would be left with the player stuck on it.
// So too while a dialog fades, since it blocks nothing then, and would end up over a screen that it is not about.
class NavigationCover : public Engine::Component
{
public:
    DESCRIBED(NavigationCover);

private:
    void LateUpdate() override;

    Engine::Ref<NavigationManager> _navigator;
    Engine::Ref<Engine::SceneObject> _cover;
    std::vector<Engine::AssetRef<GenericPanelRef>> _dialogs;
};
}
