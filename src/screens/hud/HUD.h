#pragma once

#include "ui/navigation/HudController.h"

namespace Game
{
class NaviBar;
class TopBar;

// Owns the top bar and the navigation bar, and shows those that the active panel wants.
class HUD : public HudController
{
public:
    DESCRIBED(HUD);

    Engine::Task<> SetDisplay(HudDisplayType t) override;
    void SetNaviButtons(const NaviBarData& data) override;
    void DataUpdate();

private:
    void Wake() override;
    void FirstFrame() override;

    Engine::AssetRef<HudRef> _ref;
    Engine::Ref<NaviBar> _naviBar;
    Engine::Ref<TopBar> _topBar;
};
}
