#include "engine/assets/Template.h"
#include "model/meta/rewards/RewardInfo.h"
#include "screens/map/markers/MarkerViewDebug.h"
#include "screens/map/markers/MarkerViews.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
using Engine::Assets;

namespace
{
int Count(const std::string& marker)
{
    return Assets::Load<MarkerBase>("markers/" + marker).GetCountBase(0);
}
}

TEST_F(MapOnScreen, CountersFollowTheProfile)
{
    EXPECT_EQ(Count("chests") + Count("upgrades") + Count("boxes-open") + Count("boxes-waiting"), 0);
    EXPECT_GT(Count("gifts"), 0);

    // One to upgrade and one to build. Coins do not matter.
    Inventory().RemoveEntry("currencies/coins");
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    Inventory().AddCurrencyItem("fragments/flare-lance", 500, true, nullptr);
    EXPECT_EQ(Count("upgrades"), 2);

    WinLevels(1, 3);
    Inventory().AddLootBox("boxes/small", nullptr, nullptr);
    EXPECT_EQ(Count("boxes-waiting"), 1);
    Inventory().StartOpeningLootBox(0, nullptr);
    EXPECT_EQ(Count("chests") + Count("boxes-open") + Count("boxes-waiting"), 0);
    // A chest whose levels are won but whose wait has not begun asks for a tap as well.
    const auto chest = Login::User->FindSupportPlace("episodes/shattered-lane", "lane-chest-1");
    chest->IsOpening = false;
    EXPECT_EQ(Count("chests"), 1);
    chest->IsOpening = true;

    launcher.Pass(Utility::TimeSpan::FromSeconds(100'000));
    EXPECT_EQ(Count("chests"), 1);
    EXPECT_EQ(Count("boxes-open"), 1);
    EXPECT_EQ(Assets::Load<MarkerLootBoxCanOpen>("markers/boxes-open").GetCountSlot(0, 99), 0);

    Login::User = nullptr;
    EXPECT_EQ(Count("chests") + Count("upgrades") + Count("boxes-open"), 0);
}

TEST_F(MapOnScreen, TheDesignersTreeShowsCountsAndRefusesWrongArguments)
{
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    Engine::Template<>("map/marker-tree").Instantiate();
    driver.Sleep(0.2f);
    Engine::SceneObject& cannon = driver.WaitFor("Cannon");
    EXPECT_EQ(Drive::TextWithin(cannon), "Cannon upgrades 1");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Wheel")), "Wheel wheel-unlocked");

    driver.AllowError("Wrong args Cannon");
    cannon.Get<MarkerViewDebug>()->Type = MarkerType::ShopGroup;
    driver.Sleep(0.4f);
    EXPECT_EQ(Drive::TextWithin(cannon), "Cannon");
}

TEST_F(MapOnScreen, ABadgeAddsUpItsViewsAndACounterThatContainsItselfFails)
{
    Assets::SetDocument("test/badge", R"(
Canvas:
MarkerView: {markerImage: TestBadge, counterText: Count, markerList: [.]}
MarkerViewWeaponUpgradeResource:
  Marker: markers/upgrades
  argsList: [resources/red, resources/red, resources/red, resources/red, resources/red, resources/amber]
children:
  TestBadge: {from: kit/badge})");
    Engine::SceneObject& badge = Engine::Template<>("test/badge").Instantiate();
    driver.Sleep(0.1f);
    EXPECT_FALSE(IsShown("TestBadge"));

    // It counts in its first frame, and then once a second.
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    driver.Sleep(0.8f);
    EXPECT_FALSE(IsShown("TestBadge"));
    driver.Sleep(0.3f);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("TestBadge")), "5");
    Inventory().AddCurrencyItem("fragments/flare-lance", 500, true, nullptr);
    driver.Sleep(1.1f);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("TestBadge")), "10+");
    // Only the listed views count, even those beside the badge.
    badge.Get<MarkerView>()->markerList.clear();
    driver.Sleep(0.1f);
    EXPECT_FALSE(IsShown("TestBadge"));

    auto& loop = Assets::LoadText<MarkerMulti>("test/loop", "{type: MarkerMulti, Markers: [markers/upgrades]}");
    loop.Markers.emplace_back();
    EXPECT_EQ(loop.GetCountBase(0), 2);
    loop.Markers = {&loop};
    EXPECT_THAT([&] { loop.GetCountBase(0); },
                testing::ThrowsMessage<GameEngine::GameEngineException>("Max condition depth reached: loop"));
}
}
