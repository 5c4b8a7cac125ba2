#pragma once

#include "engine/tween/Tween.h"
#include "ui/navigation/HudController.h"
#include "utility/Event.h"

#include <map>

namespace Game
{
class SimpleAudioComponent;

// One tab of the navigation bar. A tap only asks for a navigation; the tab comes on when one selects it.
class NaviButton : public Engine::Component
{
public:
    DESCRIBED(NaviButton);

    Utility::Event<NaviButton&, bool> ToggleRequest;

    Engine::AssetRef<GenericPanelRef> PanelRef() const { return _panelRef; }
    Engine::Ref<Engine::Toggle> Toggle() const { return _toggle; }

    void Init(Engine::Ref<Engine::ToggleGroup> group);
    void ToggleSwitch(bool isState);
    // A locked tab is dimmed and takes no input.
    void SwitchActive(bool isActive);
    void SetBlend(float blend);

private:
    void Wake() override;

    Engine::AssetRef<GenericPanelRef> _panelRef;
    Engine::AssetRef<PanelData> _panelData;
    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Ref<Engine::AlphaGroup> _mainGroup;
    Engine::Ref<Engine::AlphaGroup> _onGroup;
    Engine::Ref<Engine::AlphaGroup> _offGroup;
    Engine::Ref<Engine::SceneObject> _markerViewTr;
    Engine::Vector3 _markerOffPossition{0};
    Engine::Vector3 _markerOnPossition{0};
    bool _isOn = false;
    float _blend = 0;
    Engine::Tween _blendAnimation;
};

// The row of tabs at the bottom of the screen. It follows every navigation, whoever started it.
class NaviBar : public BasePanel
{
public:
    DESCRIBED(NaviBar);

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    // Each does nothing if there is no such tab.
    void Select(Engine::AssetRef<GenericPanelRef> panel, bool notify);
    void Select(NaviButton* naviButton, bool notify);
    void Select(int index, bool notify);
    void SetButtonsActive(const NaviBarData& naviBarData);
    const std::vector<Engine::Ref<NaviButton>>& Buttons() const { return _naviButtonList; }

private:
    void Wake() override;
    void Teardown() override;
    void OnToggleRequest(NaviButton& naviButton, bool isOn);
    Engine::Task<> Open(Engine::AssetRef<GenericPanelRef> panel);

    Engine::Ref<Engine::ToggleGroup> _toggleGroup;
    std::vector<Engine::Ref<NaviButton>> _naviButtonList;
    Engine::Ref<SimpleAudioComponent> _simpleAudioComponent;
    std::map<const GenericPanelRef*, Engine::Ref<NaviButton>> _cache;
    bool _ignoredFirstCall = false;
    bool _passEvents = false;
    int _lastRequest = 0; // of SetVisible
};
}
