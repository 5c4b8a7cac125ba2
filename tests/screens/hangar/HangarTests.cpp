#include "app/Bootstrap.h"
#include "app/BSExtensions.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShipUI.h"
#include "battle-scene/tasks/TaskLabel.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/ArsenalWepaonItem.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/LevelTargetPanel.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponInfoPanel.h"
#include "tests/app/RunningGame.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Wins.h"
#include "tutorial/TutorialManager.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/localization/CLocalizeDB.h"
#include "utility/text/Format.h"

namespace Game
{
namespace
{
// A new player's hangar.
class Hangar : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        driver.Tap("Level 1");
        driver.WaitFor("Hangar/Launch");
        driver.Sleep(0.7f);
    }

    static WeaponInfoPanel& Screen()
    {
        return *Engine::Assets::Load<GenericPanelRef>("refs/weapon-info").GetPanel<WeaponInfoPanel>();
    }
    static FitEditor& Editor()
    {
        return *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>()->FitEditor();
    }
    static std::shared_ptr<GameEngine::WeaponItem> Owned(const std::string& guid)
    {
        return Login::User->Inventory.GetValue<GameEngine::WeaponItem>(guid);
    }
    static int MountWhere(bool (*holds)(const GameEngine::WeaponMountFit&))
    {
        for (int i = 0; i < Editor().WeaponMountsCount(); ++i)
            if (holds(Editor().GetWeaponMount(i)))
                return i;
        return -1;
    }
    static bool IsShown(const std::string& target) { return !Drive::FindVisible("WeaponInfo/" + target).empty(); }
    // What the user's stored fit holds in that mount.
    static std::string Stored(int mount, const GameEngine::User& user = *Login::User)
    {
        const auto fit = BSExtensions::GetSelectedFit(user);
        const auto& weapon = fit->Weapons.at(mount).WeaponItem;
        return weapon ? weapon->Key() : "";
    }
};

// With the weapon screen opened over it from the desk.
class WeaponScreen : public Hangar
{
protected:
    void SetUp() override
    {
        Hangar::SetUp();
        driver.Tap("LeftSlot/Info");
        driver.WaitFor("WeaponInfo/Close");
        driver.Sleep(0.5f);
    }
};
}

// The map fades in over the ship's place at the start: nothing may show through before the hangar builds a fit.
TEST_F(RunningGame, TheBareHullStaysOutOfSightUntilTheHangarBuildsAFit)
{
    SignIn();
    auto hull = [] {
        return Engine::Assets::Load<ShipUIRef>("battle/ship/data/display").Value->Owner().Get<Engine::SpriteRenderer>();
    };
    EXPECT_FALSE(hull()->IsEnabled());
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
    EXPECT_TRUE(hull()->IsEnabled());
}

// An editor in full mode follows each new user until it is disposed of; one in local mode never does.
TEST_F(RunningGame, AFullEditorFollowsTheUserUntilItIsDisposedOf)
{
    SignIn();
    auto& provider = BSExtensions::SELECTED_FIT_PROVIDER;
    const auto full = Await(FitEditor::CreateAsync(Login::User, provider, true));
    const auto local = Await(FitEditor::CreateAsync(Login::User, provider, false));
    const auto next = std::make_shared<GameEngine::User>(*Login::User);
    Bootstrap::Instance->NotifyUserUpdated({next});
    EXPECT_EQ(full->User, next);
    EXPECT_NE(local->User, next);

    full->Dispose();
    full->Dispose();
    const auto later = std::make_shared<GameEngine::User>(*Login::User);
    Bootstrap::Instance->NotifyUserUpdated({later});
    EXPECT_EQ(full->User, next);
}

// Every change is saved as it is made, so the hangar's save only calls back, and only once it has an editor.
TEST_F(RunningGame, TheHangarsSaveCallsBackOnlyOnceItHasAnEditor)
{
    SignIn();
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    int calls = 0;
    EXPECT_TRUE(panel.SaveAndBackAsync([&] { ++calls; }).IsDone());
    EXPECT_EQ(calls, 0);
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
    EXPECT_TRUE(panel.SaveAndBackAsync([&] { ++calls; }).IsDone());
    EXPECT_EQ(calls, 1);
}

// The ship on display holds one visual for each mounted weapon and one shield. Rebuilding without an editor changes
// nothing; a build over a build leaves the first fit's visuals behind; tearing down twice is harmless.
TEST_F(Hangar, TheShipOnDisplayHoldsAVisualForEachMountedWeaponAndItsShield)
{
    ShipUI& ship = *Engine::Assets::Load<ShipUIRef>("battle/ship/data/display").Value;
    const auto shown = [&] {
        driver.Step();
        const auto& root = Engine::Scene::Root();
        return std::pair(root.GetAllInChildren<WeaponVisual>().size(), root.GetAllInChildren<ShieldVisual>().size());
    };
    std::size_t mounted = 0;
    for (int i = 0; i < Editor().WeaponMountsCount(); ++i)
        mounted += Editor().GetWeaponMount(i).WeaponItem != nullptr;
    ASSERT_GT(mounted, 0u);
    const auto fit = std::pair(mounted, std::size_t(1));
    EXPECT_EQ(shown(), fit);

    ship.RebuildShip(nullptr);
    EXPECT_EQ(shown(), fit);
    ship.RebuildShip(&Editor());
    EXPECT_EQ(shown(), fit);
    ship.CreateShipEntity(Editor());
    EXPECT_EQ(shown(), std::pair(2 * mounted, std::size_t(2)));
    ship.DestroyShipEntity();
    ship.DestroyShipEntity();
    EXPECT_EQ(shown(), fit);
    for (WeaponVisual* weapon : Engine::Scene::Root().GetAllInChildren<WeaponVisual>())
        weapon->Destroy();
    for (ShieldVisual* shield : Engine::Scene::Root().GetAllInChildren<ShieldVisual>())
        shield->Destroy();
    ship.CreateShipEntity(Editor());
    EXPECT_EQ(shown(), fit);

    // Every weapon takes the warp's slide and the tutorial's hiding of the charge meant for its kind.
    const auto weapons = Engine::Scene::Root().GetAllInChildren<WeaponVisual>();
    // What slides is a part of the weapon, not the weapon itself.
    const auto lowest = [](const WeaponVisual& weapon) {
        float y = 0;
        for (const auto& part : weapon.Owner().Children())
            for (const auto& piece : part->Children())
                y = std::min({y, part->LocalPosition().y, part->LocalPosition().y + piece->LocalPosition().y});
        return y;
    };
    std::vector<float> rest;
    for (const WeaponVisual* weapon : weapons)
        rest.push_back(lowest(*weapon));
    ship.WarpShift(0.2f, false);
    driver.Sleep(0.3f);
    for (std::size_t i = 0; i < weapons.size(); ++i)
        EXPECT_LT(lowest(*weapons[i]), rest[i] - 0.01f) << i;
    ship.WarpShift(0.2f, true);
    driver.Sleep(0.3f);
    for (const bool embedded : {false, true})
    {
        ship.SetAbilitiesHide(true, embedded);
        for (const WeaponVisual* weapon : weapons)
            EXPECT_EQ(weapon->AbilityVisual().IsAbilityHide(),
                      weapon->Config->RequirePrototype<GameEngine::WeaponPrototype>().IsEmbeded == embedded);
        ship.SetAbilitiesHide(false, embedded);
    }
}

TEST_F(Hangar, EachMountChangeIsSavedAndTheEditorFollowsTheAnswer)
{
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    const auto before = Login::User;
    Await(Editor().SetWeaponAsync(mount, "weapons/rail-driver"));
    EXPECT_NE(Login::User, before);
    EXPECT_EQ(Editor().User, Login::User);
    EXPECT_EQ(Stored(mount), "weapons/rail-driver");

    // A second save right after is no loop.
    Await(Editor().RemoveWeaponAsync(mount));
    EXPECT_EQ(Stored(mount), "");
    EXPECT_FALSE(Editor().IsChanged);
}

// Leaving the hangar with a change that no save has taken yet puts the spinner up until the save step is over; with
// nothing to save the cover stays plain.
TEST_F(Hangar, HidingShowsTheSpinnerOnlyWhileAChangeIsUnsaved)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto spinning = [] { return !Drive::FindVisible("BusyCanvas/Spinner").empty(); };
    for (const bool changed : {false, true})
    {
        SCOPED_TRACE(changed);
        Editor().IsChanged = changed;
        const auto hiding = panel.SetVisible(false);
        EXPECT_EQ(spinning(), changed);
        Await(hiding);
        EXPECT_FALSE(spinning());
    }
}

// The not-enough dialog is for a price above the balance only: a ship at its top level costs nothing to refuse.
TEST_F(Hangar, TheShipsUpgradeAsksForCoinsOnlyWhenThePriceIsAboveTheBalance)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto ship = Editor().GetShip();
    const auto coins = Login::User->Inventory.Coins();
    coins->Dec(coins->Quantity(), false);
    const int cost = GameEngine::CanUpgrade(*Login::User, ship->Key()).UpgradeCost.CoinsCost;
    ASSERT_GT(cost, 0);

    Await(panel.UpgradeShip({}));
    driver.Sleep(0.5f);
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), testing::EndsWith(" " + std::to_string(cost)));
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.5f);

    ship->Level = ship->Prototype()->MaxLevel();
    Await(panel.UpgradeShip({}));
    driver.Sleep(0.5f);
    EXPECT_TRUE(Drive::FindVisible("NotEnough/Needed").empty());
}

// The launch needs the level's stamina, as the button's colours tell. With every box slot full and the first reward
// still to win, it warns first, and then not again until a slot has been free.
TEST_F(Hangar, TheLaunchNeedsTheLevelsStaminaAndWarnsOnceOfAFullHold)
{
    const auto amount = [&] { return driver.WaitFor("Hangar/Launch/Amount").Get<Engine::Label>(); };
    const int cost = std::stoi(amount()->Text);
    ASSERT_GT(cost, 0);
    GameEngine::Inventory& inventory = Login::User->Inventory;
    const auto stamina = inventory.Stamina();
    const auto setStamina = [&](int quantity) {
        stamina->Dec(stamina->Quantity(), false);
        stamina->Inc(quantity, true);
        driver.Step();
    };
    setStamina(cost);
    const Engine::Color enough = amount()->Color;
    setStamina(cost - 1);
    EXPECT_NE(amount()->Color, enough);

    const auto launch = [&](bool warned) {
        driver.Tap("Hangar/Launch");
        driver.Sleep(0.5f);
        EXPECT_EQ(!Drive::FindVisible("BoxesFull/Accept").empty(), warned);
    };
    const auto refused = [&] {
        EXPECT_EQ(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), std::to_string(cost) + "/20");
        driver.Tap("NotEnough/Close");
        driver.Sleep(0.5f);
    };
    while (GameEngine::LBHasEmptySlots(inventory))
        inventory.AddLootBox("boxes/small", nullptr, nullptr);
    int actions = 0;
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto counting = panel.OnCommonAnyAction.Subscribe([&](const TutorialArgs&) { ++actions; });
    launch(true);
    EXPECT_EQ(actions, 1); // the tutorial hears of every press
    panel.OnCommonAnyAction.Unsubscribe(counting);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("BoxesFull/Title")), CLocalizeDB::GetLocalizedTextValue("HoldFull"));
    driver.Tap("BoxesFull/Decline");
    driver.Sleep(0.5f);
    EXPECT_TRUE(Drive::FindVisible("NotEnough/Needed").empty());
    launch(true);
    driver.Tap("BoxesFull/Accept");
    driver.Sleep(0.5f);
    refused();
    launch(false);
    refused();

    inventory.RemoveLootBox(0);
    launch(false);
    refused();
    inventory.AddLootBox("boxes/small", nullptr, nullptr);
    launch(true);
    driver.Tap("BoxesFull/Decline");
    driver.Sleep(0.5f);

    inventory.RemoveLootBox(0);
    setStamina(cost);
    launch(false);
    EXPECT_TRUE(Drive::FindVisible("Hangar/Launch").empty());
}

// A level that costs nothing shows no price and starts even without stamina.
TEST_F(Hangar, AFreeLevelShowsNoPriceAndNeedsNoStamina)
{
    auto& price = GameEngine::Database::DBConfig().LevelStartStamincaCost;
    const auto paid = price;
    price = {};
    driver.Tap("Hangar/Back");
    driver.Sleep(1);
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(0.7f);
    EXPECT_TRUE(Drive::FindVisible("Hangar/Launch/Price").empty());
    const auto stamina = Login::User->Inventory.Stamina();
    stamina->Dec(stamina->Quantity(), false);
    driver.Tap("Hangar/Launch");
    driver.Sleep(1);
    price = paid;
    EXPECT_TRUE(Drive::FindVisible("NotEnough/Needed").empty());
    EXPECT_TRUE(Drive::FindVisible("Hangar/Launch").empty());
}

// A level whose first reward was taken has nothing to lose to a full hold.
TEST_F(Hangar, AFullHoldIsNoMatterForALevelWhoseFirstRewardWasTaken)
{
    Drive::Win(driver, "lane-1");
    driver.Tap("Hangar/Back");
    driver.Sleep(1);
    driver.Tap("Level 1");
    driver.Sleep(1);
    GameEngine::Inventory& inventory = Login::User->Inventory;
    while (GameEngine::LBHasEmptySlots(inventory))
        inventory.AddLootBox("boxes/small", nullptr, nullptr);
    driver.Tap("Hangar/Launch");
    driver.Sleep(1);
    EXPECT_TRUE(Drive::FindVisible("BoxesFull/Accept").empty());
    EXPECT_TRUE(Drive::FindVisible("Hangar/Launch").empty());
}

// The title names the level after the word for it; the ship arrows show only while there is another ship to go to.
TEST_F(Hangar, TheTitleNamesTheLevelAndTheArrowsShowWithASecondShip)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    EXPECT_EQ(driver.WaitFor("Hangar/LevelTitle").Get<Engine::Label>()->Text,
              CLocalizeDB::GetLocalizedTextValue("Level") + " 1");
    EXPECT_TRUE(Drive::FindVisible("Hangar/PreviousShip").empty() && Drive::FindVisible("Hangar/NextShip").empty());

    Login::User->Inventory.AddStaticItem("ships/bastion", nullptr);
    Await(Editor().RefreshAsync());
    panel.RebuildPanel();
    driver.Sleep(0.2f);
    EXPECT_FALSE(Drive::FindVisible("Hangar/PreviousShip").empty() || Drive::FindVisible("Hangar/NextShip").empty());
}

// Each slot shows what its mount holds, and a tap on it opens what suits that: nothing for the ship's own weapon, the
// arsenal for an empty mount or a weapon that could be exchanged, the details for one that could be upgraded.
TEST_F(Hangar, EachSlotShowsItsMountAndATapOpensWhatSuitsIt)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto part = [&](const char* slot, const char* name) {
        return driver.WaitFor(Utility::Format("Hangar/Desk/{0}", slot)).Find(name);
    };
    const auto badge = [&](const char* slot) -> std::string {
        const auto* status = part(slot, "Status")->Get<Engine::Image>();
        return status->IsEnabled() ? std::string(status->Sprite.Path()) : "";
    };
    const auto opens = [&](const char* slot) -> std::string {
        driver.Tap(Utility::Format("Hangar/Desk/{0}", slot));
        driver.Sleep(1);
        std::string opened = !Drive::FindVisible("WeaponInfo/Close").empty() ? "details"
                             : !Drive::FindVisible("Arsenal/Back").empty()   ? "arsenal"
                                                                             : "";
        if (!opened.empty())
            driver.Tap(opened == "details" ? "WeaponInfo/Close" : "Arsenal/Back");
        driver.Sleep(1);
        return opened;
    };

    EXPECT_EQ(badge("CentreSlot"), "");
    EXPECT_EQ(badge("LeftSlot"), "art/kit/icon-swap");
    EXPECT_EQ(badge("RightSlot"), "art/kit/icon-plus");
    const Engine::SceneObject& empty = *part("RightSlot", "Mounted");
    EXPECT_EQ(empty.Find("Rank")->Get<Engine::Label>()->Text, "+");
    EXPECT_EQ(empty.Find("Outline")->Get<Engine::Image>()->Color, Engine::Color::White().WithAlpha(0.8f));
    EXPECT_EQ(opens("CentreSlot"), "");
    EXPECT_EQ(opens("LeftSlot"), "arsenal");
    EXPECT_EQ(opens("RightSlot"), "arsenal");

    Login::User->Inventory.AddCurrencyItem("fragments/ember-cannon", 500, true, nullptr);
    panel.RebuildPanel();
    EXPECT_EQ(badge("LeftSlot"), "art/kit/icon-upgrade");
    EXPECT_EQ(opens("LeftSlot"), "details");

    // A mount that opens later names the ship level at which it does.
    auto& mount = Editor().GetShip()->Prototype()->WeaponMounts.at(2);
    mount.UnlockAtLevel = 4;
    panel.RebuildPanel();
    EXPECT_EQ(badge("RightSlot"), "art/kit/icon-lock");
    driver.Tap("Hangar/Desk/RightSlot");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Hangar/Desk/RightSlot/Bubble")),
              CLocalizeDB::GetLocalizedTextValue("MountOpensAt") + " 5");
    mount.UnlockAtLevel = 0;
}

// The tutorial hears of each request for the arsenal, but not of a look at a weapon.
TEST_F(Hangar, TheTutorialHearsOfEachRequestForTheArsenal)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    int actions = 0;
    const auto counting = panel.OnCommonAnyAction.Subscribe([&](const TutorialArgs& args) {
        EXPECT_EQ(args.resultType, GameEngine::GameResultType::Defeat);
        ++actions;
    });
    driver.Tap("Hangar/Desk/RightSlot");
    driver.Sleep(1);
    EXPECT_EQ(actions, 1);
    driver.Tap("Arsenal/Back");
    driver.Sleep(1);
    driver.Tap("LeftSlot/Info");
    driver.Sleep(1);
    panel.OnCommonAnyAction.Unsubscribe(counting);
    EXPECT_EQ(actions, 1);
}

// The tutorial's block of the information buttons holds back a slot's information button, not the slot itself.
TEST_F(Hangar, TheTutorialsBlockHoldsBackOnlyTheSlotsInformation)
{
    TutorialManager::Instance->IsBlockedWeaponInfoButton = true;
    driver.Tap("LeftSlot/Info");
    driver.Sleep(1);
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    driver.Tap("Hangar/Desk/LeftSlot");
    driver.Sleep(1);
    EXPECT_FALSE(Drive::FindVisible("Arsenal/Back").empty());
    TutorialManager::Instance->IsBlockedWeaponInfoButton = false;
}

// While the tutorial hides abilities, a slot shows the silhouette in white and no area instead; a weapon that is not
// built in follows the auxiliary flag alone.
TEST_F(Hangar, ASlotShowsTheSilhouetteOfAnAbilityThatTheTutorialHides)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto image = [this](const char* slot, const char* part) {
        return driver.WaitFor(Utility::Format("Hangar/Desk/{0}", slot)).Find(part)->Get<Engine::Image>();
    };
    const auto hidden = [&](const char* slot) {
        const bool silhouette = image(slot, "AbilityPiece")->Sprite.Path() == "art/hangar/ability-unknown";
        if (silhouette)
        {
            EXPECT_EQ(image(slot, "AbilityPiece")->Color, Engine::Color::White()) << slot;
            EXPECT_FALSE(image(slot, "AbilityArea")->IsEnabled()) << slot;
        }
        return silhouette;
    };
    TutorialManager& tutorial = *TutorialManager::Instance;
    const struct
    {
        bool main, aux;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& [main, aux] : cases)
    {
        SCOPED_TRACE(testing::Message() << "main " << main << ", auxiliary " << aux);
        tutorial.IsBlockedAbilityUI = main;
        tutorial.IsBlockedAuxAbilityUI = aux;
        panel.RebuildPanel();
        driver.Step();
        EXPECT_EQ(hidden("LeftSlot"), aux);
    }
    tutorial.IsBlockedAbilityUI = tutorial.IsBlockedAuxAbilityUI = false;
    panel.RebuildPanel();
    EXPECT_TRUE(image("LeftSlot", "AbilityArea")->IsEnabled());
}

// Told the fit's mounts, the arsenal rebuilds the ship on display only while one of the player's weapons is in none of
// them, and it mounts nothing.
TEST_F(Hangar, TheShipOnDisplayIsRebuiltWhileAnOwnedWeaponIsLeftOut)
{
    const auto arsenal = Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    Engine::SpriteRenderer& hull =
        *Engine::Assets::Load<ShipUIRef>("battle/ship/data/display").Value->Owner().Get<Engine::SpriteRenderer>();
    const auto look = hull.Sprite;
    ASSERT_TRUE(look);
    const auto rebuilds = [&](const std::vector<GameEngine::WeaponMountFit>& mounts) {
        hull.Sprite = {};
        arsenal->MountMostPowerfullWeapon(mounts);
        const bool rebuilt = hull.Sprite == look;
        hull.Sprite = look;
        return rebuilt;
    };

    std::vector<GameEngine::WeaponMountFit> everyWeapon;
    for (const auto& weapon : ArsenalPanel::GetUserWeaponItem(*Login::User))
        everyWeapon.emplace_back(nullptr, 0, weapon);
    EXPECT_FALSE(rebuilds(everyWeapon));

    const auto mounts = Editor().ActiveFit().Weapons;
    ASSERT_FALSE(std::ranges::any_of(
        mounts, [&](const auto& mount) { return mount.WeaponItem == Owned("weapons/rail-driver"); }));
    EXPECT_TRUE(rebuilds(mounts));
    for (int i = 0; i < Editor().WeaponMountsCount(); ++i)
        EXPECT_EQ(Editor().GetWeaponMount(i).WeaponItem, mounts[i].WeaponItem) << i;
    EXPECT_FALSE(Editor().IsChanged);
}

// A weapon of a colour that another mount has already is refused with a message of one button, and nothing changes.
TEST_F(Hangar, AWeaponOfATakenColourIsRefusedWithAMessage)
{
    Login::User->Inventory.AddStaticItem("weapons/flare-lance", nullptr);
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto arsenal = Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    int callbacks = 0;
    const auto mounting = UIArsenalUtils::MountWeapon({mount, nullptr, panel.FitEditor(), arsenal},
                                                      "weapons/flare-lance", [&] { ++callbacks; });
    driver.Sleep(0.5f);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("SameColour/Title")), CLocalizeDB::GetLocalizedTextValue("SameColour"));
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("SameColour/Remark")),
              CLocalizeDB::GetLocalizedTextValue("SameColourNote"));
    const Engine::SceneObject& choices = driver.WaitFor("SameColour/Choices");
    ASSERT_EQ(choices.ChildCount(), 1);
    EXPECT_EQ(Engine::Box::Of(&choices.Child(0))->Size().x, 200);
    EXPECT_FALSE(mounting.IsDone());
    driver.TapAt(Drive::ScreenPointOf(choices.Child(0)));
    driver.Sleep(0.5f);
    EXPECT_TRUE(mounting.IsDone());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Stored(mount), "");
}

// Opened for an empty mount, the arsenal marks the mounted weapons with their places among them and offers the others
// for the mount and a blueprint that the fragments cover for building. Its way back leads to the hangar.
TEST_F(Hangar, TheArsenalForAnEmptyMountMarksTheMountedAndOffersTheRest)
{
    Login::User->Inventory.AddCurrencyItem("fragments/sun-spear", 10, true, nullptr);
    driver.Tap("Hangar/Desk/RightSlot");
    driver.WaitFor("Arsenal/Back");
    driver.Tap("Arsenal/AllTab");
    driver.Sleep(0.5f);
    const auto shown = [](const std::string& card, const char* part) {
        return !Drive::FindVisible("Arsenal/" + card + "/" + part).empty();
    };
    const auto card = [&](const std::string& name) {
        return driver.WaitFor("Arsenal/" + name).Get<ArsenalWepaonItem>();
    };

    EXPECT_TRUE(card("ember-cannon")->IsMounted());
    EXPECT_EQ(card("ember-cannon")->MountSlotIndex(), 1); // after the ship's own weapon
    EXPECT_TRUE(shown("ember-cannon", "MountedMark") && !shown("ember-cannon", "Mount"));
    EXPECT_FALSE(card("rail-driver")->IsMounted());
    EXPECT_TRUE(shown("rail-driver", "Mount") && !shown("rail-driver", "MountedMark"));
    EXPECT_TRUE(shown("sun-spear", "Build"));
    EXPECT_FALSE(shown("arc-weaver", "Build") || shown("arc-weaver", "Mount"));

    // The weapon's details lie over the arsenal, which still leads back to the hangar when they close.
    driver.Tap("Arsenal/rail-driver");
    driver.WaitFor("WeaponInfo/Mount");
    driver.Tap("WeaponInfo/Close");
    driver.Sleep(1);
    driver.Tap("Arsenal/Back");
    driver.WaitFor("Hangar/Launch");

    // A card's own mount button puts its weapon in at once, tells the tutorial, and the list shows it mounted.
    driver.Tap("Hangar/Desk/RightSlot");
    driver.WaitFor("Arsenal/Back");
    driver.Tap("Arsenal/AllTab");
    driver.Sleep(0.5f);
    const auto arsenal = Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    int actions = 0;
    const auto counting = arsenal->OnCommonAnyAction.Subscribe([&](const TutorialArgs&) { ++actions; });
    driver.Tap("Arsenal/rail-driver/Mount");
    driver.Sleep(1.5f);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Stored(2), "weapons/rail-driver");
    EXPECT_TRUE(card("rail-driver")->IsMounted());
    arsenal->OnCommonAnyAction.Unsubscribe(counting);
}

// A blueprint built on the weapon screen over the arsenal of an empty mount can go straight into that mount.
TEST_F(Hangar, AWeaponBuiltForAnEmptyMountCanBeMountedAtOnce)
{
    Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("Level 1");
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(0.7f);
    driver.Tap("Hangar/Desk/RightSlot");
    driver.WaitFor("Arsenal/Back");
    driver.Tap("Arsenal/AllTab");
    driver.Sleep(0.5f);
    driver.Tap("Arsenal/sun-spear");
    driver.Tap("WeaponInfo/Build");
    driver.Sleep(1.5f);
    ASSERT_TRUE(Login::User->Inventory.Contains("weapons/sun-spear"));
    EXPECT_TRUE(IsShown("Mount"));
    EXPECT_FALSE(IsShown("Unmount") || IsShown("MountedMark"));
}

// Over the arsenal, the weapon screen mounts a weapon into the mount asked for, or takes it out of its own, and goes
// back to the list, which shows the change.
TEST_F(Hangar, TheWeaponScreenMountsAndUnmountsForTheMountAskedFor)
{
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    driver.Tap("Hangar/Desk/RightSlot");
    driver.WaitFor("Arsenal/Back");
    driver.Tap("Arsenal/AllTab");
    driver.Sleep(0.5f);
    const auto driverCard = [&] { return driver.WaitFor("Arsenal/rail-driver").Get<ArsenalWepaonItem>(); };

    driver.Tap("Arsenal/rail-driver");
    driver.Tap("WeaponInfo/Mount");
    driver.Sleep(1.5f);
    EXPECT_EQ(Stored(mount), "weapons/rail-driver");
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    EXPECT_TRUE(driverCard()->IsMounted());

    driver.Tap("Arsenal/rail-driver");
    driver.Tap("WeaponInfo/Unmount");
    driver.Sleep(1.5f);
    EXPECT_EQ(Stored(mount), "");
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    EXPECT_FALSE(driverCard()->IsMounted());
}

TEST_F(Hangar, AFitThatTheServerRefusesIsFatal)
{
    // The editor checks no rule, and the server refuses a second red weapon.
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    const auto saving = Editor().SetWeaponAsync(mount, "weapons/ember-cannon");
    EXPECT_EQ(FatalMessage(), "Error in saving fits: Fit 0 invalid: Color used in other slot");
    EXPECT_TRUE(saving.IsDone());
    // Only the game's own copy holds it, until the restart.
    EXPECT_FALSE(Editor().IsChanged);
    EXPECT_EQ(Stored(mount, *Editor().User), "weapons/ember-cannon");
}

// An editor that no longer hears the answers waits for ever for the update of its first save.
TEST_F(Hangar, ASaveWhileTheLastAnswerIsStillAwaitedIsFatalAndSendsNothing)
{
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    Editor().Dispose();
    Await(Editor().SetWeaponAsync(mount, "weapons/rail-driver"));
    const auto answered = Login::User;
    const auto saving = Editor().RemoveWeaponAsync(mount);
    EXPECT_EQ(FatalMessage(), "Loop in saving fits");
    EXPECT_TRUE(saving.IsDone());
    EXPECT_EQ(Login::User, answered);
    EXPECT_EQ(Stored(mount), "weapons/rail-driver");
}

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

// Closing fades the screen out, like any other.
TEST_F(WeaponScreen, FadesOutWhenClosed)
{
    driver.Tap("WeaponInfo/Close");
    driver.Step();
    EXPECT_TRUE(IsShown("Close"));
    driver.Sleep(0.7f);
    EXPECT_FALSE(IsShown("Close"));
}

// Hull, repair and damage are whole numbers, and a half goes to the even neighbour; no damage shows no number.
TEST_F(Hangar, ShowsItsFiguresRoundedHalfToEven)
{
    PreLevelPanel& hangar = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto ship = Editor().GetShip();
    // The left slot holds the cannon.
    const auto weapon = Owned("weapons/ember-cannon");
    GameEngine::PlayerShipLevelData& hull = ship->Prototype()->LevelData;
    GameEngine::WeaponLevelData& power = weapon->Prototype()->LevelData;
    const GameEngine::PlayerShipLevelData hullBefore = hull;
    const GameEngine::WeaponLevelData powerBefore = power;
    const auto text = [this](const std::string& target) { return Drive::TextWithin(driver.WaitFor(target)); };

    const struct
    {
        float value;
        std::string figure, damage;
    } cases[] = {{112.5f, "112", "112"}, {113.5f, "114", "114"}, {0.4f, "0", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        hull.BaseStrength = hull.BaseHealMult = c.value;
        hull.LevelInfos.at(ship->Level).StrengthMult = hull.LevelInfos.at(ship->Level).HealMult = 1;
        power.BaseDamage->InitialDamage = c.value;
        power.LevelInfos.at(weapon->Level).DamageMult = 1;
        hangar.RebuildPanel();
        driver.Step();
        EXPECT_EQ(text("ShipInfo/Hull/Value"), c.figure);
        EXPECT_EQ(text("ShipInfo/Hull/Repair"), "+" + c.figure);
        EXPECT_THAT(text("ShipInfo/Shield/Repair"), testing::StartsWith("+"));
        EXPECT_EQ(text("LeftSlot/Damage"), c.damage);
    }
    hull = hullBefore;
    power = powerBefore;

    // One star for each level shown, and no more after a rebuild.
    ship->Level = 2;
    hangar.RebuildPanel();
    hangar.RebuildPanel();
    driver.Step();
    EXPECT_EQ(text("ShipInfo/ShipLevel"), CLocalizeDB::GetLocalizedTextValue("Level") + " 3");
    EXPECT_EQ(Drive::FindVisible("ShipInfo/Stars/Star").size(), 3u);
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

// One label for each task that has a picture; a result marks the label of its own task, the done mark in place of the
// count, and a task beyond the results stays unmarked.
TEST_F(Hangar, TheTargetsMarkEachTaskByItsOwnResult)
{
    Engine::SceneObject& row = driver.WaitFor("Hangar/Targets");
    const GameEngine::VisualId raiders = Engine::Assets::Load<TaskVisualIdWrapper>("visuals/tasks/raiders").GetId();
    const auto destroy = [&](GameEngine::VisualId picture, int amount) {
        auto task = std::make_shared<GameEngine::DestoryTaskConfig>();
        task->VisualId = picture;
        task->Amount = amount;
        return task;
    };
    auto shots = std::make_shared<GameEngine::FireWeaponTaskConfig>();
    shots->VisualId = raiders;

    const int before = row.ChildCount();
    row.Get<LevelTargetPanel>()->TaskLabelsInit(
        {destroy(GameEngine::VisualId(), 3), destroy(raiders, 25), destroy(raiders, 25), shots, destroy(raiders, 7)},
        {false, true, false, true});
    driver.Step();
    ASSERT_EQ(row.ChildCount(), before + 4);

    const struct
    {
        std::string count;
        bool counted, done, failed;
    } labels[] = {
        {"", true, true, false}, {"×25", true, false, true}, {"", false, true, false}, {"×7", true, false, false}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const TaskLabel& label = *row.Child(before + i).Get<TaskLabel>();
        EXPECT_EQ(label._text->Text, labels[i].count);
        EXPECT_EQ(label._text->IsEnabled(), labels[i].counted);
        EXPECT_EQ(label.completeImage->IsEnabled(), labels[i].done);
        EXPECT_EQ(label.filedImage->IsEnabled(), labels[i].failed);
        EXPECT_EQ(label._filedText->IsEnabled(), labels[i].failed);
    }
}
}

namespace Game
{
namespace
{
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
}
}

namespace Game
{
namespace
{
// The picture message shows the picture of the colours it is given.
TEST_F(Hangar, APictureMessageShowsThePictureOfItsColours)
{
    auto& panel = *Engine::Scene::Root().Find("SameColour")->Get<VisualMessagePanel>();
    MessagePanel::MessageOptions options = MessagePanel::MessageOptions::Simple("Look", "", "Fine");
    options.VisualData =
        &Engine::Assets::LoadText<VisualPanelData>("tests/picture", "type: VisualPanelData\nSprite: art/kit/icon-coin");
    const auto answer = panel.RunMessage(options);
    const auto& picture = *panel.Owner().Find("Picture")->Get<Engine::Image>();
    EXPECT_TRUE(picture.IsEnabled());
    EXPECT_EQ(picture.Sprite, Engine::Lazy<Engine::Sprite>("art/kit/icon-coin"));
    driver.Tap("text:Fine");
    driver.WaitUntil([&] { return answer.IsDone(); }, "the message to close");
}
}
}
