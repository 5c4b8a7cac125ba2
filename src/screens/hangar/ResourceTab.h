#pragma once

#include "engine/scene/Component.h"
#include "ui/EswitchMode.h"
#include "ui/Fwd.h"
#include "ui/Refs.h"

namespace Game
{
class ResourceIdWrapper;

// One tab of the arsenal: the weapons that one resource charges, or all of them.
class ResourceTab : public Engine::Component
{
public:
    DESCRIBED(ResourceTab);

    // The player has a weapon or a blueprint of its resource.
    bool isVisible = false;

    Engine::Button& Button() const { return *_button; }
    // 0 stands for all.
    int GetResourceId() const;
    void SwitchSelected(EswitchMode mode);
    void OnClick();
    // Run on wake; draws the tab's resource and leaves it unselected.
    void Init();

private:
    void Wake() override { Init(); }

    bool isAllResourceTab = false;
    Engine::AssetRef<GenericPanelRef> _arsenalPanelRef;
    Engine::Ref<Engine::Image> _recourceImage;
    // The picture while the tab is selected, and the plate behind it.
    Engine::Ref<Engine::Image> _glowImage;
    Engine::Ref<Engine::Image> _cursorGlowImage;
    Engine::Ref<Engine::Button> _button;
    Engine::AssetRef<ResourceIdWrapper> _resourceVisualWrapper;
};
}
