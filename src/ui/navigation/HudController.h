#pragma once

#include "ui/panels/BasePanel.h"

namespace Game
{
struct NaviButtonActive
{
    DESCRIBED(NaviButtonActive);

    bool isActive = false;
    Engine::AssetRef<GenericPanelRef> naviButtonRef;
};

// Which tabs of the navigation bar take input.
class NaviBarData : public WindowedDataAsset
{
public:
    DESCRIBED(NaviBarData);

    std::vector<NaviButtonActive> buttonsData;

    // False for a tab that is not listed.
    bool GetStatus(Engine::AssetRef<GenericPanelRef> panelRef) const;
};

// What the navigator and the tutorial ask of the two bars. The HUD itself knows the session, so it lives a floor
// higher.
class HudController : public Engine::Component
{
public:
    // Done when both bars have stopped moving.
    virtual Engine::Task<> SetDisplay(HudDisplayType t) = 0;
    virtual void SetNaviButtons(const NaviBarData& data) = 0;
};
}
