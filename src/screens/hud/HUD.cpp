/*
 * Switches the two bars on demand and refills the top one when the user changes. Both are hidden
 * instantly on the first frame; after that SetDisplay brings in those asked for and sends the
 * others away.
 */
#include "screens/hud/HUD.h"

#include "app/Bootstrap.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "screens/hud/NaviBar.h"
#include "screens/hud/TopBar.h"

namespace Game
{
DESCRIBE(HUD)
{
    BASE(Engine::Component);
    FIELDS(_ref, _naviBar, _topBar);
    ACTIONS(DataUpdate);
}

void HUD::Wake()
{
    _ref->Init(this);
    if (Bootstrap::Instance)
        Bootstrap::Instance->UserUpdated.Subscribe(this, [this](const auto&) { DataUpdate(); });
}

void HUD::FirstFrame()
{
    _naviBar->SetVisible(false, {}, true);
    _topBar->SetVisible(false, {}, true);
}

Engine::Task<> HUD::SetDisplay(HudDisplayType t)
{
    // Leaves both bars as they are.
    if (t == HudDisplayType::Unspecified)
        co_return;

    const bool top = t == HudDisplayType::Top || t == HudDisplayType::All;
    if (top)
        _topBar->ShowUpdate();
    // Started before the wait, so that both bars move at the same time.
    const Engine::Task<> topMove = _topBar->SetVisible(top);
    co_await Engine::WhenAll(topMove, _naviBar->SetVisible(t == HudDisplayType::Bot || t == HudDisplayType::All));
}

void HUD::SetNaviButtons(const NaviBarData& data)
{
    _naviBar->SetButtonsActive(data);
}

void HUD::DataUpdate()
{
    _topBar->ShowUpdate();
}
}
