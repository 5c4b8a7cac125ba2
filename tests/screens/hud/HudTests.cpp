#include "app/Bootstrap.h"
#include "app/session/Login.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/Assets.h"
#include "engine/input/Pointers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/Widget.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/profile/User.h"
#include "model/meta/progress/SupportPlaceStateInfo.h"
#include "screens/hud/HUD.h"
#include "screens/hud/NaviBar.h"
#include "screens/hud/TopBar.h"
#include "screens/UICurrencyUtils.h"
#include "tests/app/RunningGame.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
namespace
{
using testing::ElementsAre;

// A new player on the map, under both bars.
class Bars : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        driver.Sleep(1);
    }

    static GameEngine::Inventory& Inventory() { return Login::User->Inventory; }
    static HUD& Hud() { return static_cast<HUD&>(*Engine::Assets::Load<HudRef>("refs/hud").Value); }
    NaviBar& Tabs() { return *Named("NaviBar").Get<NaviBar>(); }
    static Engine::SceneObject& Named(const std::string& name) { return *Engine::Scene::Root().Find(name); }
    // Where the player would tap, however the control stands.
    void Poke(const std::string& target) { driver.TapAt(Drive::ScreenPointOf(Named(target))); }
    std::string Amount(const std::string& indicator)
    {
        return Drive::TextWithin(driver.WaitFor(indicator + "/Amount"));
    }

    // The tabs that are on, in bar order.
    static std::vector<std::string> TabsOn()
    {
        std::vector<std::string> on;
        for (const char* tab : {"ShopTab", "BoxesTab", "MapTab", "ArsenalTab", "SettingsTab"})
            if (Engine::Scene::Root().Find(tab)->Get<Engine::Toggle>()->IsOn())
                on.push_back(tab);
        return on;
    }
};

TEST_F(Bars, TheEnergyTimerAndButtonsWorkOnlyWhileEnergyIsShort)
{
    ASSERT_EQ(Amount("Stamina"), "20");
    EXPECT_FALSE(IsShown("TopBar/Timer"));
    Poke("Stamina/Plus");
    driver.Sleep(1);
    EXPECT_FALSE(IsShown("Shop/Title"));

    // Spent here and regained with the passing time, both without a word from the server.
    SetQuantity("currencies/stamina", 19);
    driver.Sleep(0.6f);
    EXPECT_EQ(Amount("Stamina"), "19");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("TopBar/Timer")), "01m:29s");
    EXPECT_THAT(Named("TopBar/Timer").Get<Engine::Label>()->Text, testing::StartsWith("<mspace=23>01</mspace>"));
    launcher.Pass(Utility::TimeSpan::FromSeconds(91));
    driver.Sleep(0.6f);
    EXPECT_EQ(Amount("Stamina"), "20");
    EXPECT_FALSE(IsShown("TopBar/Timer"));

    SetQuantity("currencies/stamina", 3);
    driver.Sleep(0.6f);
    driver.Tap("Stamina/Plus");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shop/Title")), "Energy");
}

// Without a signed-in player the energy can be neither counted nor bought: the timer goes, the buttons stop, and the
// amounts stay as they were last shown.
TEST_F(Bars, WithoutAPlayerTheEnergyKeepsItsAmountButNotItsTimerOrButtons)
{
    SetQuantity("currencies/stamina", 19);
    driver.Sleep(0.6f);
    ASSERT_TRUE(IsShown("TopBar/Timer"));
    const auto player = std::exchange(Login::User, nullptr);
    driver.Sleep(0.6f);
    const bool timerShown = IsShown("TopBar/Timer");
    const std::string amount = Named("Stamina/Amount").Get<Engine::Label>()->Text;
    const bool buttonOn = Named("Stamina/Plus").Get<Engine::Control>()->Interactable();
    Login::User = player;

    EXPECT_FALSE(timerShown);
    EXPECT_EQ(amount, "19");
    EXPECT_FALSE(buttonOn);
}

// A new user from the server is shown at once; each indicator counts its own currency and opens its tab over the map
// (the shop sells crystals on the coins tab).
TEST_F(Bars, EachIndicatorShowsItsOwnCurrencyAndOpensItsOwnTab)
{
    const struct
    {
        const char* indicator;
        const char* currency;
        int quantity;
        const char* tab;
    } cases[] = {{"Coins", "currencies/coins", 123, "Coins"},
                 {"Crystals", "currencies/crystals", 45, "Coins"},
                 {"Stamina", "currencies/stamina", 7, "Energy"}};
    for (const auto& each : cases)
        SetQuantity(each.currency, each.quantity);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    for (const auto& each : cases)
        EXPECT_EQ(Named(std::string(each.indicator) + "/Amount").Get<Engine::Label>()->Text,
                  std::to_string(each.quantity))
            << each.indicator;

    driver.Sleep(0.6f);
    for (const auto& each : cases)
    {
        driver.Tap(std::string(each.indicator) + "/Plus");
        driver.Sleep(1);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shop/Title")), each.tab) << each.indicator;
        EXPECT_TRUE(Named("Map").IsActive()) << each.indicator;
    }
}

// Energy is read again on the very next frame after a refresh, and then on real time, but only while the bar is shown.
TEST_F(Bars, TheEnergyIsReadAtOnceAfterARefreshOnRealTimeAndOnlyWhileTheBarIsShown)
{
    SetQuantity("currencies/stamina", 19);
    Hud().DataUpdate();
    driver.Step();
    driver.Step();
    EXPECT_TRUE(IsShown("TopBar/Timer"));

    Engine::Time::SetScale(0);
    SetQuantity("currencies/stamina", 20);
    driver.Sleep(0.6f);
    Engine::Time::SetScale(1);
    EXPECT_FALSE(IsShown("TopBar/Timer"));

    Await(Hud().SetDisplay(HudDisplayType::Bot));
    SetQuantity("currencies/stamina", 19);
    driver.Sleep(0.6f);
    EXPECT_EQ(Named("Stamina/Amount").Get<Engine::Label>()->Text, "20");
}

// Opening a support place now is paid in crystals: free means payable only to someone who holds crystals at all.
TEST_F(Bars, AnOpenNowPriceIsInCrystalsWithTheirIcon)
{
    GameEngine::SupportPlaceStateInfo info;
    info.CurrentOpenCrystalsCost = 0;
    const CostData free = UICurrencyUtils::GetCostdata(info);
    EXPECT_TRUE(free.HaveCurrency);
    EXPECT_EQ(free.Cost, 0);
    EXPECT_EQ(free.Sprite.Path(), Named("Crystals/Icon").Get<Engine::Image>()->Sprite.Path());
    EXPECT_FALSE(free.Sprite.Path().empty());

    Inventory().RemoveEntry("currencies/crystals");
    EXPECT_FALSE(UICurrencyUtils::GetCostdata(info).HaveCurrency);
}

TEST_F(Bars, EachDisplayMovesOnlyTheBarsItNamesAndOnlyTheTopBarIsRefreshed)
{
    const auto heights = [&] { return std::pair(Named("TopBar").Position().y, Named("NaviBar").Position().y); };
    const auto shown = heights();
    const std::string coins = Amount("Coins");

    // What the player does not hold counts as none, and keeps its icon.
    Inventory().RemoveEntry("currencies/coins");
    EXPECT_TRUE(Hud().SetDisplay(HudDisplayType::Unspecified).IsDone());
    EXPECT_EQ(heights(), shown);

    Await(Hud().SetDisplay(HudDisplayType::Bot));
    EXPECT_NE(heights().first, shown.first);
    EXPECT_EQ(heights().second, shown.second);
    EXPECT_EQ(Amount("Coins"), coins);

    Await(Hud().SetDisplay(HudDisplayType::Top));
    EXPECT_EQ(heights().first, shown.first);
    EXPECT_FALSE(IsShown("NaviBar"));
    EXPECT_EQ(Amount("Coins"), "0");
    EXPECT_TRUE(driver.WaitFor("Coins/Icon").Get<Engine::Image>()->Sprite);
}

// Leaving a level at once shows the tabs while the hide that sent them away is still sliding.
TEST_F(Bars, AHideThatAShowOvertakesLeavesTheTabsOn)
{
    for (const int framesBetween : {0, 5})
    {
        const auto hide = Tabs().SetVisible(false);
        for (int frame = 0; frame < framesBetween; ++frame)
            driver.Step();
        const auto show = Tabs().SetVisible(true);
        driver.Sleep(1);
        EXPECT_TRUE(hide.IsDone() && show.IsDone()) << framesBetween;
        EXPECT_TRUE(Tabs().Owner().IsActiveSelf()) << framesBetween;
    }
}

// Only taps wait for the bar to be in place.
TEST_F(Bars, TheShopOpensFromTheTopBarAlsoWhileTheBarIsAway)
{
    Await(Hud().SetDisplay(HudDisplayType::None));
    TopBar& bar = *Engine::Assets::Load<GenericPanelRef>("refs/top-bar").GetPanel<TopBar>();
    Await(bar.ShowShop(bar.CoinFilter));
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shop/Title")), "Coins");
}

TEST_F(Bars, TheTabsFollowEveryNavigationThatHasOne)
{
    NavigationManager& navigator = *Engine::Assets::Load<NavigationManagerRef>("refs/navigator").Value;
    int navigations = 0;
    const auto counting = navigator.NavigationStarted.Subscribe([&](auto&, auto&) { ++navigations; });
    EXPECT_THAT(TabsOn(), ElementsAre("MapTab"));

    driver.Tap("MapTab");
    driver.Sleep(0.5f);
    EXPECT_EQ(navigations, 0);

    // The hangar has no tab of its own.
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
    EXPECT_EQ(navigations, 1);
    EXPECT_THAT(TabsOn(), ElementsAre("MapTab"));

    for (const int outside : {-1, 5})
        Tabs().Select(outside, true);
    EXPECT_THAT(TabsOn(), ElementsAre("MapTab"));
    Tabs().Select(0, false);
    EXPECT_THAT(TabsOn(), ElementsAre("ShopTab"));
    navigator.NavigationStarted.Unsubscribe(counting);
}

// A tab that the player taps clicks as it leads away; a tab that the game selects is silent.
TEST_F(Bars, OnlyATappedTabClicks)
{
    const auto clip = Engine::Assets::Load<AudioRef>("hud/data/tab-sound").GetAudioClip().Clip;
    int clicks = 0;
    const auto output = std::exchange(AudioRef::Output,
                                      [&](auto, const AudioRef::Sound& sound, auto) { clicks += sound.Clip == clip; });
    Tabs().Select(1, false);
    driver.Sleep(0.5f);
    EXPECT_EQ(clicks, 0);
    driver.Tap("ShopTab");
    driver.WaitFor("Shop/Title");
    EXPECT_EQ(clicks, 1);
    AudioRef::Output = output;
}

// The marker jumps at once while the look blends over the tab's time; a tab starts a history of its own.
TEST_F(Bars, ATabBlendsOnOverItsTimeAndStartsAFreshHistory)
{
    const auto alpha = [](const std::string& group) { return Named(group).Get<Engine::AlphaGroup>()->Alpha; };
    Tabs().Select(1, false);
    driver.Step();
    EXPECT_GT(alpha("BoxesTab/On"), 0);
    EXPECT_LT(alpha("BoxesTab/On"), 1);
    EXPECT_FLOAT_EQ(alpha("BoxesTab/Off"), 1 - alpha("BoxesTab/On"));
    EXPECT_EQ(Named("BoxesTab/Marker").LocalPosition(), Engine::Vector3(54, 122, 0));
    EXPECT_EQ(Named("MapTab/Marker").LocalPosition(), Engine::Vector3(38, 94, 0));
    driver.Sleep(0.2f);
    EXPECT_THAT((std::vector{alpha("BoxesTab/On"), alpha("BoxesTab/Off"), alpha("MapTab/On"), alpha("MapTab/Off")}),
                ElementsAre(1, 0, 0, 1));

    NavigationManager& navigator = *Engine::Assets::Load<NavigationManagerRef>("refs/navigator").Value;
    Await(navigator.Navigate(nullptr, &Engine::Assets::Load<GenericPanelRef>("refs/boxes"),
                             {.PrevHide = ExecutionType::NotExecute}));
    ASSERT_EQ(navigator.History().size(), 2);
    driver.Tap("ShopTab");
    driver.WaitFor("Shop/Title");
    driver.Sleep(1);
    EXPECT_EQ(navigator.History().size(), 1);
}

// The tab that is on rises above the bar, and a tap on its raised part is a tap on it, not on the screen behind;
// where the other tabs would rise, the screen takes the tap.
TEST_F(Bars, TheRaisedTabTakesTheTapsOnItsRaisedPart)
{
    const auto hitIsWithin = [](const std::string& tab) {
        const Engine::SceneObject& object = Named(tab);
        const Engine::Vector2 above = Drive::ScreenPointOf(object) + Engine::Vector2(0, 70);
        const Engine::SceneObject* hit = Engine::Pointers::HitTest(above);
        return hit && hit->IsWithin(object);
    };
    EXPECT_TRUE(hitIsWithin("MapTab"));
    EXPECT_FALSE(hitIsWithin("ShopTab"));
    EXPECT_FALSE(hitIsWithin("ArsenalTab"));
}

// At once means before the call returns; otherwise a show lets two frames go by before the bar moves.
TEST_F(Bars, TheTabsComeAtOnceOrAfterTwoFrames)
{
    const auto height = [] { return Named("NaviBar").LocalPosition().y; };
    EXPECT_TRUE(Tabs().SetVisible(false, {}, true).IsDone());
    const float hidden = height();
    EXPECT_TRUE(Tabs().SetVisible(true, {}, true).IsDone());
    EXPECT_NE(height(), hidden);

    Tabs().SetVisible(false, {}, true);
    const auto show = Tabs().SetVisible(true);
    driver.Step();
    EXPECT_EQ(height(), hidden);
    driver.Sleep(0.5f);
    EXPECT_TRUE(show.IsDone());
    EXPECT_NE(height(), hidden);
}

TEST_F(Bars, ATabWithoutAnEntryIsLocked)
{
    auto& data = Engine::Assets::LoadText<NaviBarData>("hud/only-map", "type: NaviBarData\n"
                                                                       "buttonsData: [{isActive: true, naviButtonRef: "
                                                                       "refs/map}, {isActive: false, naviButtonRef: "
                                                                       "refs/settings}]");
    Hud().SetNaviButtons(data);
    for (const auto [tab, alpha] : {std::pair{"MapTab", 1.f}, {"ShopTab", 0.5f}, {"SettingsTab", 0.5f}})
    {
        EXPECT_EQ(Named(tab).Get<Engine::AlphaGroup>()->Alpha, alpha) << tab;
        EXPECT_EQ(Named(tab).Get<Engine::AlphaGroup>()->BlocksRaycasts, alpha == 1) << tab;
    }
    Poke("ShopTab");
    driver.Sleep(1);
    EXPECT_FALSE(IsShown("Shop/Title"));
    EXPECT_THAT(TabsOn(), ElementsAre("MapTab"));
}
}
}
