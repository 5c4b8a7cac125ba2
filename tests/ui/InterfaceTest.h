#pragma once

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFields.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"
#include "ui/navigation/HudController.h"
#include "ui/navigation/NavigationManager.h"

#include <gmock/gmock.h>

namespace Game
{
// The least that a screen can be: it fades, and counts the taps on its one button and its rebuilds.
class PlainPanel : public BasePanel
{
public:
    DESCRIBED(PlainPanel);

    int Taps = 0;
    int Rebuilds = 0;
    // A screen that breaks while it is being shown.
    bool FailsToShow = false;

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void RebuildPanel() override
    {
        ++Rebuilds;
        BasePanel::RebuildPanel();
    }

private:
    void Wake() override;

    Engine::AssetRef<GenericPanelRef> _ref;
};

// Remembers which bars it was asked for.
class PlainHud : public HudController
{
public:
    DESCRIBED(PlainHud);

    HudDisplayType Shown = HudDisplayType::Unspecified;

    Engine::Task<> SetDisplay(HudDisplayType t) override;
    void SetNaviButtons(const NaviBarData&) override {}

private:
    void Wake() override;
};

// The game's navigator and overlays around three plain screens, with a tab for each and one for going back.
class InterfaceTest : public testing::Test
{
protected:
    InterfaceTest();

    template <class T>
    static T& The(const std::string& name)
    {
        return Utility::Require(Utility::Require(Engine::Scene::Root().Find(name), name).template Get<T>(), name);
    }

    static NavigationManager& Navigator() { return The<NavigationManager>("Navigator"); }
    static NavigationManager::PanelRef RefOf(const std::string& screen);
    // The names of the screens, oldest first.
    static std::vector<std::string> History();
    static std::vector<std::string> VisibleScreens();

    // Taps, and waits for the navigation that it starts to end.
    void Go(const std::string& tab);
    // Taps where the screen's button is, whatever covers it, and tells whether the screen heard.
    bool TakesATap(const std::string& screen);

    Drive::Driver driver;
    std::optional<Engine::Task<Engine::Ref<BasePanel>>> lastRequest;
};
}
