#include "app/Bootstrap.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/Inventory.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/ArsenalWepaonItem.h"
#include "screens/hangar/FitEditor.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/UIArsenalUtils.h"
#include "screens/hangar/WeaponDeskPanel.h"
#include "screens/hangar/WeaponMountItemPanel.h"
#include "tests/screens/hangar/Hangar.h"
#include "tools/drive/game/Grants.h"
#include "tutorial/TutorialManager.h"
#include "ui/localization/CLocalizeDB.h"
#include "utility/text/Format.h"

namespace Game
{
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
    // The information button of an empty mount shows the arsenal too, but only to look at: nothing to mount there.
    driver.Tap("Hangar/Desk/RightSlot/Info");
    driver.WaitFor("Arsenal/Back");
    driver.Tap("Arsenal/AllTab");
    driver.Sleep(0.5f);
    EXPECT_FALSE(Drive::FindVisible("Arsenal/rail-driver").empty());
    EXPECT_TRUE(Drive::FindVisible("Arsenal/Cards/Mount").empty());
    driver.Tap("Arsenal/Back");
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(1);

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

// A player with no weapon of their own to mount sees only the ship's own weapon on the desk.
TEST_F(Hangar, WithoutAWeaponToMountTheDeskShowsOnlyTheShipsOwn)
{
    ASSERT_FALSE(Drive::FindVisible("Hangar/Desk/RightSlot").empty());
    std::vector<std::string> spare;
    for (const auto& weapon : Login::User->Inventory.Weapons())
        if (!weapon->Prototype()->IsEmbeded)
            spare.push_back(weapon->Key());
    ASSERT_FALSE(spare.empty());
    for (const std::string& guid : spare)
        Login::User->Inventory.RemoveEntry(guid);
    Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>()->RebuildPanel();
    driver.Step();
    EXPECT_TRUE(Drive::FindVisible("Hangar/Desk/LeftSlot").empty());
    EXPECT_TRUE(Drive::FindVisible("Hangar/Desk/RightSlot").empty());
    EXPECT_FALSE(Drive::FindVisible("Hangar/Desk/CentreSlot").empty());
}

// A swap takes both weapons out and puts them back crosswise, and the server hears of each step.
TEST_F(Hangar, ASwapEmptiesBothMountsAndRefillsThemCrosswise)
{
    const int from = Editor().IndexOf(Owned("weapons/ember-cannon"));
    const int into = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    Await(Editor().SetWeaponAsync(into, "weapons/rail-driver"));
    std::vector<std::string> saved;
    const auto recording = Bootstrap::Instance->UserUpdated.Subscribe([&](const GameEngine::UserUpdateEventArgs& e) {
        saved.push_back(Stored(from, *e.User) + " " + Stored(into, *e.User));
    });
    const auto arsenal = Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    int callbacks = 0;
    Await(UIArsenalUtils::ChangeWeapon({into, Owned("weapons/ember-cannon"), panel.FitEditor(), arsenal},
                                       [&] { ++callbacks; }));
    EXPECT_THAT(saved, testing::ElementsAre(" weapons/rail-driver", " ", " weapons/ember-cannon",
                                            "weapons/rail-driver weapons/ember-cannon"));
    EXPECT_EQ(callbacks, 1);

    // Into the mount that holds it, the weapon is taken out and put back, and the fit ends as it began.
    saved.clear();
    Await(UIArsenalUtils::ChangeWeapon({into, Owned("weapons/ember-cannon"), panel.FitEditor(), arsenal},
                                       [&] { ++callbacks; }));
    Bootstrap::Instance->UserUpdated.Unsubscribe(recording);
    EXPECT_THAT(saved, testing::ElementsAre("weapons/rail-driver ", "weapons/rail-driver ",
                                            "weapons/rail-driver weapons/ember-cannon"));
    EXPECT_EQ(callbacks, 2);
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

// A slot panel that stands for no slot of the ship is a mistake in the scene, which the desk names.
TEST_F(Hangar, TheDeskRefusesASlotPanelWithoutItsSlot)
{
    WeaponMountItemPanel& slot = *driver.WaitFor("Hangar/Desk/CentreSlot").Get<WeaponMountItemPanel>();
    WeaponDeskPanel& desk = *driver.WaitFor("Hangar/Desk").Get<WeaponDeskPanel>();
    const auto kept = slot.slotId;
    slot.slotId = {};
    try
    {
        desk.SetWeaponInfo(Editor(), false);
        ADD_FAILURE() << "the desk was drawn";
    }
    catch (const Utility::InvalidOperationException& error)
    {
        EXPECT_STREQ(error.what(), "[WeaponMountItemPanel] no instance assigned for slotId");
    }
    slot.slotId = kept;
}

// A slot panel whose slot the ship lacks shows nothing and takes no tap.
TEST_F(Hangar, ASlotThatTheShipLacksShowsNothingAndTakesNoTap)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    auto& mounts = Editor().GetShip()->Prototype()->WeaponMounts;
    const GameEngine::WeaponSlotId kept = mounts.at(2).WeaponSlotId;
    mounts.at(2).WeaponSlotId = GameEngine::WeaponSlotId(-1);
    panel.RebuildPanel();
    driver.Step();
    const Engine::SceneObject& slot = driver.WaitFor("Hangar/Desk/RightSlot");
    EXPECT_FALSE(slot.Find("Labels")->IsActiveSelf());
    for (const char* image : {"Cover", "Status", "Badge"})
        EXPECT_FALSE(slot.Find(image)->Get<Engine::Image>()->IsEnabled()) << image;
    slot.Get<WeaponMountItemPanel>()->SlotButtonClick();
    slot.Get<WeaponMountItemPanel>()->InfoButtonClick();
    driver.Sleep(1);
    EXPECT_TRUE(Drive::FindVisible("Arsenal/Back").empty());
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    mounts.at(2).WeaponSlotId = kept;
    panel.RebuildPanel();
}

// From the weapon screen, a mount refused for its colour shows the message, and the screen then goes back to the list.
TEST_F(Hangar, TheWeaponScreenGoesBackAfterAMountRefusedForItsColour)
{
    Login::User->Inventory.AddStaticItem("weapons/flare-lance", nullptr);
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    OpenTheRightMountsArsenal();
    driver.Tap("Arsenal/flare-lance");
    driver.Tap("WeaponInfo/Mount");
    const Engine::SceneObject& choices = driver.WaitFor("SameColour/Choices");
    driver.Sleep(0.5f);
    EXPECT_FALSE(Drive::FindVisible("WeaponInfo/Close").empty()) << "the screen waits for the message";
    driver.TapAt(Drive::ScreenPointOf(choices.Child(0)));
    driver.Sleep(1);
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    EXPECT_FALSE(Drive::FindVisible("Arsenal/Back").empty());
    EXPECT_EQ(Stored(mount), "");
}

// Opened for an empty mount, the arsenal marks the mounted weapons with their places among them and offers the others
// for the mount and a blueprint that the fragments cover for building. Its way back leads to the hangar.
TEST_F(Hangar, TheArsenalForAnEmptyMountMarksTheMountedAndOffersTheRest)
{
    Login::User->Inventory.AddCurrencyItem("fragments/sun-spear", 10, true, nullptr);
    OpenTheRightMountsArsenal();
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
    const auto weaponsShown = [] { return Engine::Scene::Root().GetAllInChildren<WeaponVisual>().size(); };
    const std::size_t before = weaponsShown();
    OpenTheRightMountsArsenal();
    const auto arsenal = Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    int actions = 0;
    const auto counting = arsenal->OnCommonAnyAction.Subscribe([&](const TutorialArgs&) { ++actions; });
    driver.Tap("Arsenal/rail-driver/Mount");
    driver.Sleep(1.5f);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Stored(2), "weapons/rail-driver");
    EXPECT_TRUE(card("rail-driver")->IsMounted());
    arsenal->OnCommonAnyAction.Unsubscribe(counting);

    // Back in the hangar, the ship on display carries the weapon too.
    driver.Tap("Arsenal/Back");
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(1);
    EXPECT_EQ(weaponsShown(), before + 1);
}

// A weapon mounted in the arsenal after a visit to the shop over it is on the desk when the player goes back.
TEST_F(Hangar, AMountAfterAVisitToTheShopIsOnTheDeskBack)
{
    OpenTheRightMountsArsenal();
    driver.Tap("Coins/Plus");
    driver.WaitFor("Shop/Back");
    driver.Tap("Shop/Back");
    driver.WaitUntil([] { return Drive::FindVisible("Shop/Title").empty(); }, "the shop to close");
    driver.Tap("Arsenal/rail-driver/Mount");
    driver.WaitUntil([] { return Stored(2) == "weapons/rail-driver"; }, "the mount");
    driver.Tap("Arsenal/Back");
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(1);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("RightSlot/Name")), "Rail Driver");
}

// A purchase in the shop over the arsenal of a mount draws the list again for that mount: the mounted mark and the
// mount buttons stay, also when the hangar below was last shown back from this arsenal and its own rebuild walks there.
TEST_F(Hangar, APurchaseOverAMountsArsenalKeepsWhatTheListOffers)
{
    OpenTheRightMountsArsenal();
    driver.Tap("Arsenal/Back");
    driver.WaitFor("Hangar/Launch");
    OpenTheRightMountsArsenal();
    driver.Tap("Coins/Plus");
    driver.Tap("Shelf/Product[0]"); // for nothing
    driver.Tap("Reward/Continue");
    driver.WaitUntil([] { return Drive::FindVisible("Reward/Continue").empty(); }, "the reward to close");
    driver.Tap("Shop/Back");
    driver.WaitUntil([] { return Drive::FindVisible("Shop/Title").empty(); }, "the shop to close");

    EXPECT_FALSE(Drive::FindVisible("Arsenal/ember-cannon/MountedMark").empty());
    driver.Tap("Arsenal/rail-driver/Mount");
    driver.WaitUntil([] { return Stored(2) == "weapons/rail-driver"; }, "the mount");
}

// A blueprint's own build button, in the arsenal for an empty mount, has the server build it; the list then offers the
// new weapon for the mount, with no report to show and no cover left up.
TEST_F(Hangar, ABlueprintsCardBuildsItAndTheListOffersItForTheMount)
{
    Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    RelaunchIntoTheHangar();
    OpenTheRightMountsArsenal();

    // One coin short, the card asks for the coins and sends nothing; with the price exactly, it builds.
    const int price =
        GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/sun-spear")->BuildCost().CoinsCost;
    ASSERT_GT(price, 0);
    const auto coins = Login::User->Inventory.Coins();
    coins->Dec(coins->Quantity() - price + 1, false);
    driver.Tap("Arsenal/sun-spear/Build");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), testing::EndsWith(" " + std::to_string(price)));
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.5f);
    EXPECT_FALSE(Login::User->Inventory.Contains("weapons/sun-spear"));
    EXPECT_TRUE(Drive::FindVisible("Busy").empty());

    coins->Inc(1, false);
    driver.Tap("Arsenal/sun-spear/Build");
    driver.Sleep(1.5f);
    ASSERT_TRUE(Login::User->Inventory.Contains("weapons/sun-spear"));
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
    EXPECT_NE(driver.WaitFor("Arsenal/sun-spear").Get<ArsenalWepaonItem>()->WeaponItem(), nullptr);
    EXPECT_FALSE(Drive::FindVisible("Arsenal/sun-spear/Mount").empty());
    EXPECT_TRUE(Drive::FindVisible("Arsenal/sun-spear/Build").empty());
    EXPECT_TRUE(Drive::FindVisible("Busy").empty());

    driver.Tap("Arsenal/sun-spear/Mount");
    driver.Sleep(1.5f);
    EXPECT_EQ(Stored(2), "weapons/sun-spear");
}

// An upgrade or a build on the weapon screen redraws the arsenal of a mount under it as a plain list: no mounted
// mark, no mount button and every fragment bar shown. The weapon screen still mounts into the mount asked for.
TEST_F(Hangar, AnUpgradeOrABuildRedrawsTheArsenalOfAMountAsAPlainList)
{
    Drive::Grant(launcher.Environment.DataFolder, "fragments/rail-driver", 4);
    Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    RelaunchIntoTheHangar();
    OpenTheRightMountsArsenal();
    const auto offers = [](const std::string& card, const char* part) {
        return !Drive::FindVisible("Arsenal/" + card + "/" + part).empty();
    };
    ASSERT_TRUE(offers("ember-cannon", "MountedMark"));

    for (const auto& [card, action] :
         {std::pair("rail-driver", "WeaponInfo/Upgrade"), {"sun-spear", "WeaponInfo/Build"}})
    {
        SCOPED_TRACE(action);
        driver.Tap("Arsenal/" + std::string(card));
        driver.Tap(action);
        driver.Sleep(1.5f);
        driver.Tap("WeaponInfo/Close");
        driver.Sleep(1);
        EXPECT_FALSE(offers("ember-cannon", "MountedMark"));
        // Its frame still tells which weapon is mounted.
        EXPECT_EQ(driver.WaitFor("Arsenal/ember-cannon").Find("Frame")->Get<Engine::Image>()->Sprite.Path(),
                  "art/kit/card-frame-gold");
        EXPECT_FALSE(offers(card, "Mount"));
        EXPECT_TRUE(offers(card, "Fragments"));
    }
    driver.Tap("Arsenal/sun-spear");
    driver.Tap("WeaponInfo/Mount");
    driver.Sleep(1.5f);
    EXPECT_EQ(Stored(2), "weapons/sun-spear");
}

// Over the arsenal, the weapon screen mounts a weapon into the mount asked for, or takes it out of its own, and goes
// back to the list, which shows the change and still serves the mount: the mounted mark, or the mount button.
TEST_F(Hangar, TheWeaponScreenMountsAndUnmountsForTheMountAskedFor)
{
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    OpenTheRightMountsArsenal();
    const auto driverCard = [&] { return driver.WaitFor("Arsenal/rail-driver").Get<ArsenalWepaonItem>(); };
    const auto offers = [](const char* part) {
        return !Drive::FindVisible(std::string("Arsenal/rail-driver/") + part).empty();
    };

    driver.Tap("Arsenal/rail-driver");
    driver.Tap("WeaponInfo/Mount");
    driver.Sleep(1.5f);
    EXPECT_EQ(Stored(mount), "weapons/rail-driver");
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    EXPECT_TRUE(driverCard()->IsMounted());
    EXPECT_TRUE(offers("MountedMark") && !offers("Mount"));

    driver.Tap("Arsenal/rail-driver");
    driver.Tap("WeaponInfo/Unmount");
    driver.Sleep(1.5f);
    EXPECT_EQ(Stored(mount), "");
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());
    EXPECT_FALSE(driverCard()->IsMounted());
    EXPECT_TRUE(offers("Mount") && !offers("Fragments"));
}

TEST_F(Hangar, AFitThatTheServerRefusesIsFatal)
{
    // The editor checks no rule, and the server refuses a second red weapon.
    const int mount = MountWhere([](const auto& mount) { return !mount.WeaponItem; });
    const auto edited = Editor().User;
    const auto saving = Editor().SetWeaponAsync(mount, "weapons/ember-cannon");
    EXPECT_EQ(FatalMessage(), "Error in saving fits: Fit 0 invalid: Color used in other slot");
    EXPECT_TRUE(saving.IsDone());
    EXPECT_FALSE(Editor().IsChanged);
    EXPECT_EQ(Stored(mount, *edited), "weapons/ember-cannon");
    EXPECT_EQ(Stored(mount, *Editor().User), "") << "the refusal brings the server's copy";
}

// An editor that no longer hears the answers waits for ever for the update of its first save, so its next save is
// fatal and sends nothing.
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

// A slot gives its weapon's damage as a whole number, halves going to the even neighbour, and no number at all where
// that comes to 0; a weapon shown at level 0 has no level number either.
TEST_F(Hangar, ASlotRoundsItsDamageAndLeavesOutZeros)
{
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    GameEngine::WeaponLevelData& power =
        GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/ember-cannon")->LevelData;
    const GameEngine::DamageConfig damageBefore = *power.BaseDamage;
    const GameEngine::WeaponLevelData before = power;
    const auto card = [&] { return driver.WaitFor("Hangar/Desk/LeftSlot").Find("Mounted"); };
    power.LevelInfos.at(Owned("weapons/ember-cannon")->Level).DamageMult = 1;
    for (const auto& [damage, shown] : {std::pair(2.5f, "2"), {3.5f, "4"}, {0.4f, ""}})
    {
        power.BaseDamage->InitialDamage = damage;
        panel.RebuildPanel();
        EXPECT_EQ(Drive::TextWithin(*card()->Find("Damage")), shown) << damage;
    }
    power.BaseLevel = -Owned("weapons/ember-cannon")->Level - 1;
    panel.RebuildPanel();
    EXPECT_EQ(Drive::TextWithin(*card()->Find("Rank")), "");
    *power.BaseDamage = damageBefore;
    power = before;
    panel.RebuildPanel();
}
}
