#include "engine/scene/Scene.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/AbilityData.h"
#include "tests/screens/hangar/Hangar.h"
#include "tools/drive/game/Grants.h"
#include "tutorial/TutorialManager.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/localization/CLocalizeDB.h"
#include "utility/text/Format.h"

namespace Game
{
// Which of the mounted mark, mount and unmount the screen offers depends on who asked, for which mount.
TEST_F(WeaponScreen, OffersWhatSuitsTheRequestAndTheMount)
{
    const auto cannon = Owned("weapons/ember-cannon"), spare = Owned("weapons/rail-driver");
    const int cannonMount = Editor().IndexOf(cannon);
    const int emptyMount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    const int towerMount = MountWhere([](const auto& mount) { return mount.IsEmbeded(); });
    ASSERT_GE(cannonMount, 0);
    ASSERT_GE(emptyMount, 0);
    ASSERT_GE(towerMount, 0);
    const auto tower = Editor().GetWeaponMount(towerMount).WeaponItem;

    using enum ESourceType;
    constexpr auto Slot = EInfoRequestType::Slot, Info = EInfoRequestType::Info, Any = EInfoRequestType::None;
    const struct
    {
        const char* what;
        std::shared_ptr<GameEngine::WeaponItem> weapon;
        ESourceType source;
        EInfoRequestType request;
        int slot;
        bool isMounted, isNotEmbedded;
        bool mark, mount, unmount;
    } cases[] = {
        {"a mounted weapon, for another mount", cannon, Arsenal, Any, emptyMount, true, true, true, true, false},
        {"a mounted weapon, for its own mount", cannon, Arsenal, Any, cannonMount, true, true, true, false, true},
        {"a spare weapon, for a mount", spare, Arsenal, Any, emptyMount, false, true, false, true, false},
        {"browsing", cannon, Arsenal, Any, -1, true, true, false, false, false},
        {"the desk's mount", cannon, Hangar, Slot, cannonMount, true, true, true, false, true},
        {"the desk's information", cannon, Hangar, Info, cannonMount, true, true, false, false, false},
        {"a ship's own weapon", tower, Arsenal, Any, towerMount, true, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto context = std::make_shared<WeaponInfoRequestContext>(c.slot, c.source);
        context->requestType = c.request;
        context->weapon = c.weapon;
        context->isMounted = c.isMounted;
        context->isNotEmbedded = c.isNotEmbedded;
        Screen().ShowWeapon(context);
        driver.Step();
        EXPECT_EQ(IsShown("MountedMark"), c.mark);
        EXPECT_EQ(IsShown("Mount"), c.mount);
        EXPECT_EQ(IsShown("Unmount"), c.unmount);
    }
}

// The ability's level reads like a label and its value.
TEST_F(WeaponScreen, NamesTheAbilityLevel)
{
    const auto cannon = Owned("weapons/ember-cannon");
    const auto context = std::make_shared<WeaponInfoRequestContext>(Editor().IndexOf(cannon), ESourceType::Hangar);
    context->weapon = cannon;
    Screen().ShowWeapon(context);
    driver.Step();
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("WeaponInfo/SkillRank")), testing::MatchesRegex("Level: [0-9]+"));
}

// The weapon view names the level and what the next one adds once the fragments suffice; the blueprint view counts
// the fragments against the build and offers the build only when it can be paid.
TEST_F(WeaponScreen, ShowsAWeaponsNextGainAndABlueprintsBuild)
{
    const auto cannon = Owned("weapons/ember-cannon");
    GameEngine::WeaponLevelData& power = cannon->Prototype()->LevelData;
    const GameEngine::WeaponLevelData before = power;
    power.BaseDamage->InitialDamage = 10;
    power.LevelInfos.at(cannon->Level).DamageMult = 1;
    power.LevelInfos.at(cannon->Level + 1).DamageMult = 1.55f; // 15.5, which rounds to 16
    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    const auto text = [this](const std::string& target) { return Drive::TextWithin(driver.WaitFor(target)); };

    auto context = std::make_shared<WeaponInfoRequestContext>(Editor().IndexOf(cannon), ESourceType::Hangar);
    context->requestType = EInfoRequestType::Info;
    context->weapon = cannon;
    Screen().ShowWeapon(context);
    driver.Step();
    EXPECT_EQ(text("WeaponInfo/Rank"),
              CLocalizeDB::GetLocalizedTextValue("Level") + " " + std::to_string(cannon->DisplayLevel()));
    EXPECT_EQ(text("WeaponInfo/Kind"), CLocalizeDB::GetLocalizedTextValue("Weapon"));
    EXPECT_EQ(text("WeaponInfo/Gain"), "+6");
    power = before;

    auto blueprint = std::make_shared<WeaponInfoRequestContext>(-1, ESourceType::Arsenal);
    blueprint->isFragment = true;
    blueprint->prototype = GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/sun-spear");
    Login::User->Inventory.AddCurrencyItem("fragments/sun-spear", 4, true, nullptr);
    Screen().ShowWeapon(blueprint);
    driver.Step();
    EXPECT_EQ(text("WeaponInfo/Kind"), CLocalizeDB::GetLocalizedTextValue("Blueprint"));
    EXPECT_THAT(text("WeaponInfo/Showcase"), testing::HasSubstr("4 / 10"));
    EXPECT_TRUE(IsShown("FragmentsNote") && !IsShown("Build"));

    // Enough fragments are not enough without the coins.
    Login::User->Inventory.AddCurrencyItem("fragments/sun-spear", 6, true, nullptr);
    Screen().ShowWeapon(blueprint);
    driver.Step();
    EXPECT_TRUE(IsShown("FragmentsNote") && !IsShown("Build"));
    Login::User->Inventory.Coins()->Inc(1000, true);
    Screen().ShowWeapon(blueprint);
    driver.Step();
    EXPECT_TRUE(!IsShown("FragmentsNote") && IsShown("Build"));
}

// A weapon made with a single level has no second one whose ability its blueprint could promise.
TEST_F(WeaponScreen, TheBlueprintOfASingleLevelWeaponPromisesNoAbility)
{
    const auto spear = GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/sun-spear");
    auto& levels = spear->LevelData.LevelInfos;
    const auto before = levels;
    levels.resize(1);
    auto blueprint = std::make_shared<WeaponInfoRequestContext>(-1, ESourceType::Arsenal);
    blueprint->isFragment = true;
    blueprint->prototype = spear;

    EXPECT_NO_THROW(Screen().ShowWeapon(blueprint));
    driver.Step();
    const int promised = UIArsenalUtils::GetAbilityData(*spear).displayLevel;
    levels = before;
    EXPECT_TRUE(IsShown("Showcase/Fragments"));
    EXPECT_FALSE(IsShown("Showcase/Ability"));
    EXPECT_EQ(promised, 0);
}

// The damage and its gain are whole numbers, halves going to the even neighbour: 10.5 shows as 10, 11.5 as 12.
TEST_F(WeaponScreen, RoundsTheDamageAndItsGainHalfToEven)
{
    const auto cannon = Owned("weapons/ember-cannon");
    GameEngine::WeaponLevelData& power = cannon->Prototype()->LevelData;
    const GameEngine::WeaponLevelData before = power;
    power.BaseDamage->InitialDamage = 0.5f;
    power.LevelInfos.at(cannon->Level).DamageMult = 21;
    power.LevelInfos.at(cannon->Level + 1).DamageMult = 23;
    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    auto context = std::make_shared<WeaponInfoRequestContext>(Editor().IndexOf(cannon), ESourceType::Hangar);
    context->requestType = EInfoRequestType::Info;
    context->weapon = cannon;
    Screen().ShowWeapon(context);
    driver.Step();
    const std::string damage = Drive::TextWithin(driver.WaitFor("WeaponInfo/Damage"));
    const std::string gain = Drive::TextWithin(driver.WaitFor("WeaponInfo/Gain"));
    power = before;
    EXPECT_EQ(damage, "10");
    EXPECT_EQ(gain, "+2");
}

// At the top level there is nothing left to pay for, whatever the request still believes.
TEST_F(WeaponScreen, AWeaponAtItsTopLevelOffersNoUpgrade)
{
    const auto cannon = Owned("weapons/ember-cannon");
    cannon->Level = cannon->Prototype()->MaxLevel();
    const auto context = std::make_shared<WeaponInfoRequestContext>(Editor().IndexOf(cannon), ESourceType::Hangar);
    context->requestType = EInfoRequestType::Info;
    context->weapon = cannon;
    context->isUpradable = true;
    Screen().ShowWeapon(context);
    driver.Step();
    // The damage, and no gain beside it.
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("WeaponInfo/Power")), "Damage for each piece 25");
    EXPECT_FALSE(IsShown("Upgrade"));
}

// With the fragments and too few coins, the upgrade is offered; pressing it asks for the coins and changes nothing.
TEST_F(Hangar, AnUpgradeShortOfCoinsAsksForThem)
{
    const auto cannon = Owned("weapons/ember-cannon");
    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    const auto coins = Login::User->Inventory.Coins();
    coins->Dec(coins->Quantity(), false);
    const int cost = GameEngine::CanUpgrade(*Login::User, cannon->Key()).UpgradeCost.CoinsCost;
    ASSERT_GT(cost, 0);
    const int level = cannon->Level;
    Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>()->RebuildPanel();

    driver.Tap("LeftSlot/Info");
    driver.WaitFor("WeaponInfo/Close");
    driver.Sleep(0.5f);
    driver.Tap("WeaponInfo/Upgrade");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), testing::EndsWith(" " + std::to_string(cost)));
    EXPECT_EQ(Owned("weapons/ember-cannon")->Level, level);
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.5f);
    // The screen is still there, and takes the next press.
    EXPECT_TRUE(IsShown("Upgrade"));
    driver.Tap("WeaponInfo/Upgrade");
    driver.WaitFor("NotEnough/Needed");
}

// The picture is the weapon's fragments': the ship's own weapon has none, and keeps its bar all the same.
TEST_F(Hangar, TheShipsOwnWeaponShowsNoPictureAndItsBar)
{
    driver.Tap("CentreSlot/Info");
    driver.WaitFor("WeaponInfo/Close");
    driver.Sleep(0.5f);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("WeaponInfo/Title")), "Ion Tower");
    EXPECT_FALSE(driver.WaitFor("WeaponInfo/Picture").Get<Engine::Image>()->IsEnabled());
    EXPECT_TRUE(IsShown("Fragments"));
    // With no ability and no button to offer, the frame is no taller than its picture and damage need.
    const auto frameHeight = [&] { return driver.WaitFor("WeaponInfo/Frame").Get<Engine::Box>()->Size().y; };
    EXPECT_FALSE(IsShown("Actions"));
    const float bare = frameHeight();

    // A weapon of the player's own has its picture, and its ability makes the frame grow.
    driver.Tap("WeaponInfo/Close");
    driver.Sleep(0.7f);
    driver.Tap("LeftSlot/Info");
    driver.WaitFor("WeaponInfo/Close");
    driver.Sleep(0.5f);
    EXPECT_TRUE(driver.WaitFor("WeaponInfo/Picture").Get<Engine::Image>()->IsEnabled());
    EXPECT_TRUE(IsShown("Skill"));
    EXPECT_GT(frameHeight(), bare + 180);
}

// The bar only tells: a tap on it neither clicks nor does anything.
TEST_F(WeaponScreen, TheFragmentsBarTakesNoTap)
{
    int clicks = 0;
    const auto counting = Engine::Control::AnyTapped.Subscribe([&] { ++clicks; });
    driver.TapAt(Drive::ScreenPointOf(driver.WaitFor("WeaponInfo/Fragments")));
    driver.Sleep(0.5f);
    Engine::Control::AnyTapped.Unsubscribe(counting);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(IsShown("Close"));
}

// Closing fades the screen out, like any other.
TEST_F(WeaponScreen, FadesOutWhenClosed)
{
    driver.Tap("WeaponInfo/Close");
    driver.Step();
    EXPECT_TRUE(IsShown("Close"));
    driver.Sleep(0.7f);
    EXPECT_FALSE(IsShown("Close"));
}

// A weapon's fragments bar counts what the player holds against what the next level asks, and marks when it is enough.
TEST_F(Hangar, AFragmentsBarCountsTowardsTheNextLevel)
{
    auto& bar = *Engine::Scene::Root().Find("WeaponInfo")->Find("Fragments")->Get<UniversalItemProgressBar>();
    GameEngine::User& user = *Login::User;
    const auto cannon = user.Inventory.GetValue<GameEngine::WeaponItem>("weapons/ember-cannon");
    const std::string fragmentsGuid = cannon->Prototype()->FragmentsGuid.value_or("");
    user.Inventory.AddCurrencyItem(fragmentsGuid, 1, true, nullptr);
    const auto fragments = user.Inventory.GetValue<GameEngine::CurrencyItem>(fragmentsGuid);
    ASSERT_TRUE(fragments);
    const int cost = GameEngine::CanUpgrade(user, cannon->Key()).UpgradeCost.FragmentsCost;
    ASSERT_GT(cost, 1);
    const auto hold = [&](int quantity) {
        fragments->Dec(fragments->Quantity(), false);
        fragments->Inc(quantity, true);
    };
    const Engine::Color plain = *Engine::Color::Parse("#2F7DF6"), complete = *Engine::Color::Parse("#4BE07A");
    const auto& fill = *bar.Owner().Find("Fill")->Get<Engine::Image>();
    const auto& ready = *bar.Owner().Find("Ready");

    // The coins decide whether the upgrade can be bought, not what the bar shows.
    const auto coins = user.Inventory.GetValue<GameEngine::CurrencyItem>("currencies/coins");
    for (const auto [held, shownFill, colour, enough, coinsHeld] :
         {std::tuple{0, 0.f, plain, false, 100'000},
          {cost - 1, float(cost - 1) / cost, plain, false, 100'000},
          {cost, 1.f, complete, true, 100'000},
          {cost * 3, 1.f, complete, true, 100'000},
          {cost, 1.f, complete, true, 0}})
    {
        SCOPED_TRACE(held);
        coins->Dec(coins->Quantity(), false);
        coins->Inc(coinsHeld, true);
        hold(held);
        EXPECT_EQ(bar.CheckProgress(user, cannon->Key()), enough);
        EXPECT_FLOAT_EQ(fill.Fill, shownFill);
        EXPECT_EQ(fill.Color, colour);
        EXPECT_EQ(Drive::TextWithin(*bar.Owner().Find("Progress")), Utility::Format("{0} / {1}", held, cost));
        EXPECT_EQ(ready.IsActiveSelf(), enough);
    }

    // At the top level nothing is left to collect for.
    hold(0);
    cannon->Level = cannon->Prototype()->MaxLevel();
    bar.CheckProgressFull(user, cannon->Key());
    EXPECT_EQ(fill.Fill, 1);
    EXPECT_EQ(fill.Color, plain);
    EXPECT_EQ(Drive::TextWithin(*bar.Owner().Find("Progress")), "");
    EXPECT_FALSE(ready.IsActiveSelf());
}

// A blueprint built on the weapon screen over the arsenal of an empty mount can go straight into that mount.
TEST_F(Hangar, AWeaponBuiltForAnEmptyMountCanBeMountedAtOnce)
{
    Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    RelaunchIntoTheHangar();
    OpenTheRightMountsArsenal();
    driver.Tap("Arsenal/sun-spear");
    driver.Tap("WeaponInfo/Build");
    driver.Sleep(1.5f);
    ASSERT_TRUE(Login::User->Inventory.Contains("weapons/sun-spear"));
    EXPECT_TRUE(IsShown("Mount"));
    EXPECT_FALSE(IsShown("Unmount") || IsShown("MountedMark"));
}

// Coins bought in the shop over a blueprint that lacked only them bring its build button on the way back.
TEST_F(Hangar, CoinsBoughtOverABlueprintBringItsBuildButton)
{
    const int price =
        GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/sun-spear")->BuildCost().CoinsCost;
    Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", -1'000'000);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", price - 1);
    RelaunchIntoTheHangar();
    OpenTheRightMountsArsenal();
    driver.Tap("Arsenal/sun-spear");
    driver.WaitFor("WeaponInfo/Close");
    driver.Sleep(0.5f);
    ASSERT_TRUE(IsShown("FragmentsNote") && !IsShown("Build"));

    driver.Tap("Coins/Plus");
    driver.Tap("Shelf/Product[0]"); // coins for nothing
    driver.Tap("Reward/Continue");
    driver.WaitUntil([] { return Drive::FindVisible("Reward/Continue").empty(); }, "the reward to close");
    driver.Tap("Shop/Back");
    driver.WaitUntil([] { return Drive::FindVisible("Shop/Title").empty(); }, "the shop to close");
    EXPECT_TRUE(!IsShown("FragmentsNote") && IsShown("Build"));
    driver.Tap("WeaponInfo/Build");
    driver.WaitUntil([] { return Login::User->Inventory.Contains("weapons/sun-spear"); }, "the build");
}

// The tutorial's auxiliary flag hides the ability of a weapon that is not built in; the main flag leaves it.
TEST_F(WeaponScreen, HidesTheAbilityThatTheTutorialHides)
{
    const auto cannon = Owned("weapons/ember-cannon");
    TutorialManager& tutorial = *TutorialManager::Instance;
    const struct
    {
        bool main, aux, shown;
    } cases[] = {{false, false, true}, {true, false, true}, {false, true, false}};
    for (const auto& [main, aux, shown] : cases)
    {
        SCOPED_TRACE(testing::Message() << "main " << main << ", auxiliary " << aux);
        tutorial.IsBlockedAbilityUI = main;
        tutorial.IsBlockedAuxAbilityUI = aux;
        auto context = std::make_shared<WeaponInfoRequestContext>(Editor().IndexOf(cannon), ESourceType::Hangar);
        context->weapon = cannon;
        Screen().ShowWeapon(context);
        driver.Step();
        EXPECT_EQ(IsShown("Skill"), shown);
    }
    tutorial.IsBlockedAbilityUI = tutorial.IsBlockedAuxAbilityUI = false;
}

// A ship whose name has no text shows the missing-text mark; a weapon whose name has none shows its key.
TEST_F(WeaponScreen, ANameWithoutATextShowsTheMarkOrTheKey)
{
    PreLevelPanel& hangar = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto ship = Editor().GetShip()->Prototype();
    const auto cannon = Owned("weapons/ember-cannon");
    const std::string shipKey = ship->EntityNameKey(), weaponKey = cannon->Prototype()->EntityNameKey();
    ship->SetEntityNameKey("NoSuchShip");
    cannon->Prototype()->SetEntityNameKey("NoSuchWeapon");
    hangar.RebuildPanel();
    auto context = std::make_shared<WeaponInfoRequestContext>(Editor().IndexOf(cannon), ESourceType::Hangar);
    context->weapon = cannon;
    Screen().ShowWeapon(context);
    driver.Step();
    const std::string shipName = driver.WaitFor("ShipInfo/ShipName").Get<Engine::Label>()->Text;
    const std::string weaponName = Drive::TextWithin(driver.WaitFor("WeaponInfo/Title"));
    ship->SetEntityNameKey(shipKey);
    cannon->Prototype()->SetEntityNameKey(weaponKey);
    EXPECT_EQ(shipName, "<color=#FF00FFFF>NotLocal</color>");
    EXPECT_EQ(weaponName, "NoSuchWeapon");
}

// Its own rebuild redraws the screen it was opened over, and does nothing once there is none.
TEST_F(WeaponScreen, RebuildsTheScreenBelowOnRequest)
{
    const auto ship = Editor().GetShip()->Prototype();
    const std::string shipKey = ship->EntityNameKey();
    ship->SetEntityNameKey("NoSuchShip");
    Screen().RebuildUI();
    driver.Step();
    const std::string shipName = driver.WaitFor("ShipInfo/ShipName").Get<Engine::Label>()->Text;
    ship->SetEntityNameKey(shipKey);
    EXPECT_EQ(shipName, "<color=#FF00FFFF>NotLocal</color>");

    const auto below = Screen().PreviousPanelRef;
    Screen().PreviousPanelRef = {};
    Screen().RebuildUI();
    Screen().PreviousPanelRef = below;
}
}
