#include "engine/assets/Template.h"
#include "engine/widgets/Image.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/rewards/RewardInfo.h"
#include "model/meta/shop/CommonShopGroupController.h"
#include "model/meta/shop/TimedShopGroupController.h"
#include "screens/map/markers/MarkerViewDebug.h"
#include "screens/map/markers/MarkerViews.h"
#include "screens/shop/store/ShopManager.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/utility/ErrorLines.h"

namespace Game
{
using Engine::Assets;

namespace
{
int Count(const std::string& marker)
{
    return Assets::Load<MarkerBase>("markers/" + marker).GetCountBase(0);
}

// A shelf of the coins group that can be locked or run out while it still sells its gifts, so that only the counter's
// own look at lock and expiry can hide them.
struct Shelf : GameEngine::CommonShopGroupController, GameEngine::IUnlockable, GameEngine::IExpireable
{
    using CommonShopGroupController::CommonShopGroupController;

    bool IsCanUnlock() const override { return false; }
    bool IsUnlocked() const override { return Unlocked; }
    void SS_Unlock(GameEngine::ILogTransaction*) override {}
    bool IsExpiring() const override { return !Expired; }
    bool IsExpired() const override { return Expired; }
    Utility::TimeSpan ExpireIn() const override { return {}; }
    void SS_RefreshExpired(GameEngine::ILogTransaction*) override {}

    bool Unlocked = true;
    bool Expired = false;
};
}

TEST(Markers, AFlagCountsOneOnlyWhenItIsSet)
{
    EXPECT_EQ(MarkerBase::ToInt(true), 1);
    EXPECT_EQ(MarkerBase::ToInt(false), 0);
    EXPECT_EQ(MarkerBase::ToInt(std::nullopt), 0);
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

    // A condition counts only for a player who meets it, and nobody meets it once signed out.
    EXPECT_EQ(Count("wheel-unlocked"), 0);
    WinLevels(4, 5);
    EXPECT_EQ(Count("wheel-unlocked"), 1);

    Login::User = nullptr;
    EXPECT_EQ(Count("chests") + Count("upgrades") + Count("boxes-open") + Count("wheel-unlocked"), 0);
}

TEST_F(MapOnScreen, TheDesignersTreeShowsCountsAndRefusesWrongArguments)
{
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    Engine::Template<>("map/marker-tree").Instantiate();
    driver.Sleep(0.2f);
    Engine::SceneObject& cannon = driver.WaitFor("Cannon");
    EXPECT_EQ(Drive::TextWithin(cannon), "Cannon upgrades 1");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Wheel")), "Wheel wheel-unlocked");

    // A card draws one line to each card that it lists, and takes back the lines of those it no longer lists.
    Engine::SceneObject& upgrades = driver.WaitFor("Upgrades");
    const int withLine = upgrades.ChildCount();
    upgrades.Get<MarkerViewDebug>()->Connections.clear();
    driver.Sleep(0.4f);
    EXPECT_EQ(upgrades.ChildCount(), withLine - 1);
    // A card that is listed but gone has its line, hidden.
    upgrades.Get<MarkerViewDebug>()->Connections = {Engine::Ref<MarkerViewDebug>()};
    driver.Sleep(0.4f);
    ASSERT_EQ(upgrades.ChildCount(), withLine);
    EXPECT_FALSE(upgrades.Child(0).Get<Engine::Image>()->IsEnabled());

    driver.AllowError("Wrong args Cannon");
    cannon.Get<MarkerViewDebug>()->Type = MarkerType::ShopGroup;
    driver.Sleep(0.4f);
    EXPECT_EQ(Drive::TextWithin(cannon), "Cannon");

    driver.AllowError("Wrong args type Cannon");
    {
        const Utility::ErrorLines errors;
        cannon.Get<MarkerViewDebug>()->Type = static_cast<MarkerType>(42);
        driver.Sleep(0.4f);
        EXPECT_THAT(errors.Lines, testing::Contains("Wrong args type Cannon"));
    }
    EXPECT_EQ(Drive::TextWithin(cannon), "Cannon");

    // A count of nothing shows no number and no badge.
    Inventory().RemoveEntry("fragments/ember-cannon");
    cannon.Get<MarkerViewDebug>()->Type = MarkerType::WeaponGuid;
    driver.Sleep(0.4f);
    EXPECT_EQ(Drive::TextWithin(cannon), "Cannon upgrades");
    EXPECT_FALSE(cannon.Get<MarkerViewDebug>()->MarkerImage->IsEnabled());
}

// Each kind of question that a card asks goes to its counter with the card's own arguments: the same counter gives
// one card a count and the next none.
TEST_F(MapOnScreen, ADesignersCardAsksItsCounterWithItsOwnArguments)
{
    WinLevels(1, 3);
    Login::User->FindSupportPlace("episodes/shattered-lane", "lane-chest-1")->IsOpening = false;
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    Assets::SetDocument("test/cards", R"(
Canvas:
children:
  LaneChests:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/chests
      Type: SupportPlaceEpisode
      Args: {type: SupportPlaceEpisodeArgs, EpisodeGuid: episodes/shattered-lane}
  HiveChests:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/chests
      Type: SupportPlaceEpisode
      Args: {type: SupportPlaceEpisodeArgs, EpisodeGuid: episodes/hive-drift}
  FirstChest:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/chests
      Type: SupportPlaceNode
      Args: {type: SupportPlaceNodeArgs, EpisodeGuid: episodes/shattered-lane, SupportPlaceGuid: lane-chest-1}
  SecondChest:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/chests
      Type: SupportPlaceNode
      Args: {type: SupportPlaceNodeArgs, EpisodeGuid: episodes/shattered-lane, SupportPlaceGuid: lane-chest-2}
  Gift:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/gifts
      Type: ShopItem
      Args: {type: ShopItemArgs, ShopGroupGuid: shop/groups/coins, SlotIndex: 1}
  Pack:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/gifts
      Type: ShopItem
      Args: {type: ShopItemArgs, ShopGroupGuid: shop/groups/coins, SlotIndex: 3}
  Reds:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/upgrades
      Type: WeaponResource
      Args: {type: WeaponUpgradeResourceArgs, ResourceId: resources/red}
  Ambers:
    from: map/marker-card
    MarkerViewDebug:
      Marker: markers/upgrades
      Type: WeaponResource
      Args: {type: WeaponUpgradeResourceArgs, ResourceId: resources/amber}
  Unset:
    from: map/marker-card
    MarkerViewDebug: {Marker: markers/upgrades, Type: WeaponResource, Args: {type: WeaponUpgradeResourceArgs}})");
    Engine::SceneObject& cards = Engine::Template<>("test/cards").Instantiate();
    driver.Sleep(0.2f);

    for (const auto& [card, shown] : {std::pair("LaneChests", "LaneChests chests 1"),
                                      {"HiveChests", "HiveChests chests"},
                                      {"FirstChest", "FirstChest chests 1"},
                                      {"SecondChest", "SecondChest chests"},
                                      {"Gift", "Gift gifts 1"},
                                      {"Pack", "Pack gifts"},
                                      {"Reds", "Reds upgrades 1"},
                                      {"Ambers", "Ambers upgrades"},
                                      {"Unset", "Unset upgrades"}})
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor(card)), shown);
    cards.Destroy();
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
    Assets::SetDocument("test/loop-card", R"(
Canvas:
children:
  Loop: {from: map/marker-card, MarkerViewDebug: {Marker: test/loop, Type: Base}})");
    Engine::SceneObject& card = Engine::Template<>("test/loop-card").Instantiate();
    driver.Sleep(0.2f);
    ASSERT_EQ(Drive::TextWithin(driver.WaitFor("Loop")), "Loop loop 2");
    loop.Markers = {&loop};
    EXPECT_THAT([&] { loop.GetCountBase(0); },
                testing::ThrowsMessage<GameEngine::GameEngineException>("Max condition depth reached: loop"));
    // A card whose counter fails keeps showing what it counted last.
    driver.AllowError("Max condition depth reached: loop");
    {
        const Utility::ErrorLines errors;
        driver.Sleep(0.4f);
        EXPECT_THAT(errors.Lines, testing::Contains(testing::HasSubstr("Max condition depth reached: loop")));
    }
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Loop")), "Loop loop 2");
    card.Destroy();
}

// Up to nine the badge gives the number; from ten on it adds a plus.
TEST_F(MapOnScreen, ABadgeReadsNineAsNineAndTenAsTenPlus)
{
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    for (const int reds : {9, 10})
    {
        SCOPED_TRACE(reds);
        std::string list = "resources/red";
        for (int i = 1; i < reds; ++i)
            list += ", resources/red";
        const std::string name = "test/badge" + std::to_string(reds);
        Assets::SetDocument(name, R"(
Canvas:
MarkerView: {markerImage: TestBadge, counterText: Count, markerList: [.]}
MarkerViewWeaponUpgradeResource: {Marker: markers/upgrades, argsList: [)" +
                                      list + R"(]}
children:
  TestBadge: {from: kit/badge})");
        Engine::SceneObject& badge = Engine::Template<>(name).Instantiate();
        driver.Sleep(0.1f);
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("TestBadge")), reds == 9 ? "9" : "10+");
        badge.Destroy();
        driver.Step();
    }
}

// A chest is counted in its own episode only, and one that the map does not have is never counted.
TEST_F(MapOnScreen, AChestCountsOnlyInItsOwnEpisode)
{
    const auto& chests = Assets::Load<MarkerSupportPlace>("markers/chests");
    WinLevels(1, 3);
    Login::User->FindSupportPlace("episodes/shattered-lane", "lane-chest-1")->IsOpening = false;
    EXPECT_EQ(chests.GetCountEpisode(0, "episodes/shattered-lane"), 1);
    EXPECT_EQ(chests.GetCountEpisode(0, "episodes/none"), 0);
    EXPECT_EQ(chests.GetCountNode(0, "episodes/shattered-lane", "lane-chest-1"), 1);
    EXPECT_EQ(chests.GetCountNode(0, "episodes/shattered-lane", "none"), 0);
    EXPECT_THROW(chests.GetCountNode(32, "episodes/shattered-lane", "lane-chest-1"), GameEngine::GameEngineException);
    EXPECT_THROW(chests.GetCountEpisode(32, "episodes/shattered-lane"), GameEngine::GameEngineException);
}

// A counter asked of something that is not there counts nothing, even while the real thing would count.
TEST_F(MapOnScreen, ACounterAskedOfNothingCountsNothing)
{
    Inventory().AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    const auto& upgrades = Assets::Load<MarkerWeaponUpgrade>("markers/upgrades");
    ASSERT_EQ(upgrades.GetCountWeapon(0, "weapons/ember-cannon"), 1);
    EXPECT_EQ(upgrades.GetCountWeapon(0, std::nullopt), 0);
    EXPECT_EQ(upgrades.GetCountWeapon(0, "weapons/none"), 0);
    EXPECT_EQ(upgrades.GetCountWeapon(0, "fragments/ember-cannon"), 0); // not a weapon
    EXPECT_EQ(upgrades.GetCountWeapon(0, "weapons/arc-weaver"), 0);     // neither owned nor begun
    EXPECT_EQ(upgrades.GetCountWeaponResource(0, GameEngine::ResourceId(0)), 0);

    WinLevels(1, 3);
    Inventory().AddLootBox("boxes/small", nullptr, nullptr);
    Inventory().StartOpeningLootBox(0, nullptr);
    launcher.Pass(Utility::TimeSpan::FromSeconds(100'000));
    const auto& open = Assets::Load<MarkerLootBoxCanOpen>("markers/boxes-open");
    ASSERT_EQ(open.GetCountSlot(0, 0), 1);
    EXPECT_EQ(open.GetCountSlot(0, -1), 0);
    EXPECT_EQ(open.GetCountSlot(0, static_cast<int>(Utility::ToVector(GameEngine::LBGetStates(Inventory())).size())),
              0);

    auto& unset = Assets::LoadText<MarkerCondition>("test/no-condition", "{type: MarkerCondition}");
    EXPECT_EQ(unset.GetCountBase(0), 0);
}

// Thirty-two levels of counting are allowed, the thirty-third is refused, whatever is asked.
TEST_F(MapOnScreen, ACounterCountsUpToTheThirtySecondLevel)
{
    const auto& upgrades = Assets::Load<MarkerWeaponUpgrade>("markers/upgrades");
    EXPECT_NO_THROW(upgrades.GetCountBase(31));
    EXPECT_NO_THROW(upgrades.GetCountWeapon(31, "weapons/ember-cannon"));
    EXPECT_THAT([&] { upgrades.GetCountBase(32); },
                testing::ThrowsMessage<GameEngine::GameEngineException>("Max condition depth reached: upgrades"));
    EXPECT_THROW(upgrades.GetCountWeapon(32, "weapons/ember-cannon"), GameEngine::GameEngineException);
    EXPECT_THROW(upgrades.GetCountWeaponResource(32, GameEngine::ResourceId(1)), GameEngine::GameEngineException);
}

// A group that is locked or has run out gives nothing away, yet a counter of one slot still sees its gift.
TEST_F(MapOnScreen, AShelfThatIsLockedOrRunOutHidesItsGiftsButNotItsSlots)
{
    std::shared_ptr<ShopGroup> coins;
    ASSERT_TRUE(ShopManager::Instance->TryFind("shop/groups/coins", coins));
    const auto shelf = std::make_shared<Shelf>(
        Login::User, std::dynamic_pointer_cast<GameEngine::CommonShopGroupPrototype>(coins->Controller->Prototype));
    coins->Controller = shelf;
    const auto& gifts = Assets::Load<MarkerShopFreeItem>("markers/gifts");

    const struct
    {
        bool unlocked, expired;
        int group;
    } cases[] = {{true, false, 2}, {false, false, 0}, {true, true, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << ", expired " << c.expired);
        shelf->Unlocked = c.unlocked;
        shelf->Expired = c.expired;
        EXPECT_EQ(gifts.GetCountShopGroup(0, "shop/groups/coins"), c.group);
        // The gifts of slots 0 and 1, a paid pack, and a slot the group does not have.
        EXPECT_EQ(gifts.GetCountShopItem(0, "shop/groups/coins", 0), 1);
        EXPECT_EQ(gifts.GetCountShopItem(0, "shop/groups/coins", 1), 1);
        EXPECT_EQ(gifts.GetCountShopItem(0, "shop/groups/coins", 3), 0);
        EXPECT_EQ(gifts.GetCountShopItem(0, "shop/groups/coins", 99), 0);
        EXPECT_EQ(gifts.GetCountShopItem(0, "shop/groups/none", 0), 0);
    }
}
}
