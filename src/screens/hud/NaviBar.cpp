#include "screens/hud/NaviBar.h"

#include "app/BSExtensions.h"
#include "app/services/SimpleAudioComponent.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Toggle.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/Errors.h"

namespace Game
{
using namespace Engine;

DESCRIBE(NaviButton)
{
    BASE(Component);
    FIELDS(_panelRef, _panelData, _toggle, _mainGroup, _onGroup, _offGroup, _markerViewTr, _markerOffPossition,
           _markerOnPossition);
}

DESCRIBE(NaviBar)
{
    BASE(BasePanel);
    FIELDS(_toggleGroup, _naviButtonList, _simpleAudioComponent);
}

void NaviButton::Wake()
{
    _toggle->Changed.Subscribe(this, [this](bool isOn) {
        if (isOn && !_isOn)
            ToggleRequest(*this, true);
    });
}

void NaviButton::Init(Ref<ToggleGroup> group)
{
    _toggle->SetGroup(std::move(group));
}

void NaviButton::ToggleSwitch(bool isState)
{
    _toggle->SetOnWithoutNotify(isState);
    _isOn = isState;
    _blendAnimation.Stop();
    _blendAnimation = Tweens::Value(*this, _blend, isState ? 1.f : 0.f, _panelData->ToggleTime,
                                    [this](float blend) { SetBlend(blend); });
    _markerViewTr->SetLocalPosition(isState ? _markerOnPossition : _markerOffPossition);
}

void NaviButton::SwitchActive(bool isActive)
{
    _mainGroup->Alpha = isActive ? 1 : 0.5f;
    _mainGroup->Interactable = _mainGroup->BlocksRaycasts = isActive;
}

void NaviButton::SetBlend(float blend)
{
    _onGroup->Alpha = _blend = blend;
    _offGroup->Alpha = 1 - blend;
    // The raised look stands above the bar: while it shows, it belongs to the tab and covers what lies behind it.
    _onGroup->BlocksRaycasts = blend > 0;
}

void NaviBar::Wake()
{
    for (const Ref<NaviButton>& button : _naviButtonList)
    {
        button->Init(_toggleGroup);
        button->ToggleRequest.Subscribe(this, &NaviBar::OnToggleRequest);
        if (button->PanelRef() && !_cache.emplace(button->PanelRef().Get(), button).second)
            throw Utility::ArgumentException("Two tabs lead to " + button->PanelRef()->Path());
    }
    Navigator().NavigationStarted.Subscribe(
        this, [this](NavigationManager&, const NavigationEventArgs& args) { Select(args.NewPanelRef, false); });
    SetVisible(false, {}, true);
}

void NaviBar::Teardown()
{
    Tween::StopAll(&Owner());
}

void NaviBar::OnToggleRequest(NaviButton& naviButton, bool isOn)
{
    // The first request is not the player's: the toggle group switches its first toggle on by itself.
    if (!std::exchange(_ignoredFirstCall, true) || !isOn || !_passEvents)
        return;
    _simpleAudioComponent->Play();
    Open(naviButton.PanelRef());
}

// A screen that cannot show the profile refuses before anything moves: its tab goes out again and the screen that was
// there says why.
Task<> NaviBar::Open(AssetRef<GenericPanelRef> panel)
{
    const auto refusal = co_await BSExtensions::RefusalOf(Navigator().Navigate(this, panel, {.ClearHistory = true}));
    if (!refusal)
        co_return;
    Select(Navigator().ActivePanel(), false);
    co_await BSExtensions::RunNotOpened(*refusal);
}

void NaviBar::Select(AssetRef<GenericPanelRef> panel, bool notify)
{
    if (const auto found = _cache.find(panel.Get()); found != _cache.end())
        Select(found->second.Get(), notify);
}

void NaviBar::Select(int index, bool notify)
{
    if (index >= 0 && index < std::ssize(_naviButtonList))
        Select(_naviButtonList[index].Get(), notify);
}

void NaviBar::Select(NaviButton* naviButton, bool notify)
{
    if (!naviButton)
        return;
    _passEvents = notify;
    for (const Ref<NaviButton>& other : _naviButtonList)
        if (other != naviButton)
            other->ToggleSwitch(false);
    naviButton->ToggleSwitch(true);
    _passEvents = true;
}

void NaviBar::SetButtonsActive(const NaviBarData& naviBarData)
{
    for (const Ref<NaviButton>& button : _naviButtonList)
        button->SwitchActive(naviBarData.GetStatus(button->PanelRef()));
}

// After each wait it checks that no newer request has taken over. The bars are sent away without waiting when a level
// starts, so leaving the level at once can show the bar while an older hide is still under way: that hide, finishing a
// frame later, would switch off the bar that the map has just asked for, and the tabs would be gone.
Task<> NaviBar::SetVisible(bool visible, Callback, bool instant)
{
    const int request = ++_lastRequest;
    Tween::StopAll(&Owner());
    if (visible && !instant)
    {
        Owner().SetActive(true);
        co_await WaitFrames(2);
        if (request != _lastRequest)
            co_return;
    }

    co_await TransformSlide(Owner(), visible, {}, instant);
    if (visible || instant)
        co_return;
    co_await NextFrame();
    if (request == _lastRequest)
        Owner().SetActive(false);
}
}
