/*
 * Builds the scene the interface tests run in, with the plain panels and HUD that stand in for
 * real ones. The constructor registers types, loads the scene and wires each tab to the navigator,
 * keeping the latest navigation task in lastRequest. Go taps a tab and waits on that task, while
 * TakesATap reads the counter that a panel's Clicked handler raises.
 */
#include "tests/ui/InterfaceTest.h"

#include "engine/widgets/Widget.h"

namespace Game
{
using namespace Engine;

namespace
{
const std::map<std::string, std::string> Screens{{"Map", "refs/map"}, {"Shop", "refs/shop"}, {"Boxes", "refs/boxes"}};
}

DESCRIBE(PlainPanel)
{
    BASE(BasePanel);
    FIELDS(_ref);
}

DESCRIBE(PlainHud)
{
    BASE(Component);
}

void PlainPanel::Wake()
{
    _ref->Init(this);
    Owner().GetInChildren<Button>()->Clicked.Subscribe(this, [this] { ++Taps; });
    SetVisible(false, {}, true);
}

Task<> PlainPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // Throws before the fade starts, and only when showing, so a panel with FailsToShow set can
    // still be hidden.
    if (visible && FailsToShow)
        throw Utility::Exception("cannot show");
    return CanvasGroupeFade(Owner().Get<AlphaGroup>(), visible, std::move(callback), instant);
}

void PlainHud::Wake()
{
    Assets::Load<HudRef>("refs/hud").Init(this);
}

Task<> PlainHud::SetDisplay(HudDisplayType t)
{
    Shown = t;
    return {};
}

InterfaceTest::InterfaceTest()
{
    // The types and the content folder must be in place before the scene that draws on them is
    // loaded.
    RegisterGameTypes();
    Types().Add<PlainPanel, PlainHud>();
    Assets::AddFolder("tests/ui/content");
    Scene::Load("three-screens");
    for (const auto& [name, path] : Screens)
        The<Button>(name + "Tab").Clicked.Subscribe([this, name] {
            lastRequest = Navigator().Navigate(nullptr, RefOf(name));
        });
    The<Button>("BackTab").Clicked.Subscribe([this] { lastRequest = Navigator().Back(nullptr); });
    driver.Step();
}

NavigationManager::PanelRef InterfaceTest::RefOf(const std::string& screen)
{
    // A name that is not a key of Screens makes at() throw std::out_of_range.
    return &Assets::Load<GenericPanelRef>(Screens.at(screen));
}

std::vector<std::string> InterfaceTest::History()
{
    std::vector<std::string> names;
    for (const auto& entry : Navigator().History())
        names.push_back(entry->Value->Owner().Name);
    return names;
}

std::vector<std::string> InterfaceTest::VisibleScreens()
{
    std::vector<std::string> names;
    // The map is sorted by key, so the names come out as Boxes, Map, Shop, whichever was shown
    // first.
    for (const auto& [name, path] : Screens)
        if (!Drive::FindVisible(name).empty())
            names.push_back(name);
    return names;
}

void InterfaceTest::Go(const std::string& tab)
{
    driver.Tap(tab + "Tab");
    driver.WaitUntil([this] { return lastRequest->IsDone(); }, "the navigation to end");
}

bool InterfaceTest::TakesATap(const std::string& screen)
{
    const PlainPanel& panel = The<PlainPanel>(screen);
    const int before = panel.Taps;
    driver.TapAt(Drive::ScreenPointOf(*panel.Owner().Find("Action")));
    return panel.Taps > before;
}
}
