#include "app/Bootstrap.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/SerializationUtils.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/inventory/Inventory.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/ResourceTab.h"
#include "server/store/Store.h"
#include "tests/app/RunningGame.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Wins.h"
#include "tutorial/TutorialManager.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/localization/CLocalizeDB.h"

namespace Game
{
using testing::ElementsAre;

namespace
{
// A player with a third weapon and a blueprint, browsing the arsenal from the navigation bar.
class Arsenal : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        Drive::Grant(launcher.Environment.DataFolder, "weapons/flare-lance", 1);
        Drive::Grant(launcher.Environment.DataFolder, "fragments/sun-spear", 10);
        // Fragments of a weapon that is owned make no blueprint.
        Drive::Grant(launcher.Environment.DataFolder, "fragments/rail-driver", 4);
        launcher.Relaunch();
        WaitForTheMap();
        driver.Tap("text:Arsenal");
        driver.WaitFor("Arsenal/AllTab");
        driver.Sleep(0.5f);
    }

    // The cards that the list shows, in its order.
    static std::vector<std::string> Cards()
    {
        std::vector<std::string> names;
        for (const auto& card : Drive::FindVisible("Arsenal/Cards").at(0)->Children())
            if (Drive::IsVisible(*card))
                names.push_back(card->Name);
        return names;
    }

    static Engine::Button& TabButton(const std::string& tab)
    {
        return Drive::FindVisible("Arsenal/" + tab).at(0)->Get<ResourceTab>()->Button();
    }
};
}

TEST_F(Arsenal, ListsOwnedWeaponsNewestFirstThenBlueprintsThenTheRest)
{
    // It opens on the first tab that has a weapon or a blueprint. Without either, violet stays off.
    EXPECT_FALSE(TabButton("VioletTab").Interactable());
    EXPECT_TRUE(TabButton("RedTab").Interactable());
    EXPECT_THAT(Cards(), ElementsAre("flare-lance", "ember-cannon", "nova-mortar", "UnknownWeapon"));

    driver.Tap("AllTab");
    EXPECT_THAT(Cards(), ElementsAre("flare-lance", "rail-driver", "ember-cannon", "sun-spear", "arc-weaver",
                                     "flak-battery", "nova-mortar", "pulse-ram", "void-prism", "UnknownWeapon"));

    driver.Tap("AmberTab");
    EXPECT_THAT(Cards(), ElementsAre("rail-driver", "sun-spear", "flak-battery", "UnknownWeapon"));

    // Browsing offers nothing to mount or build, and has no way back of its own, also after a weapon's details.
    const auto offers = [] {
        return !Drive::FindVisible("Arsenal/Cards/Mount").empty() ||
               !Drive::FindVisible("Arsenal/Cards/Build").empty() ||
               !Drive::FindVisible("Arsenal/Cards/MountedMark").empty();
    };
    EXPECT_FALSE(offers());
    EXPECT_TRUE(Drive::FindVisible("Arsenal/Back").empty());
    driver.Tap("Arsenal/rail-driver");
    driver.WaitFor("WeaponInfo/Close");
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Mount").empty());
    driver.Tap("WeaponInfo/Close");
    driver.Sleep(1);
    EXPECT_TRUE(Drive::FindVisible("Arsenal/Back").empty());
    EXPECT_FALSE(offers());
}

// The chosen tab lights up in place of its picture; the others show their picture; an unlit tab shows its resource.
TEST_F(Arsenal, OnlyTheChosenTabIsLit)
{
    const auto lit = [](const std::string& tab) {
        Engine::SceneObject& object = *Drive::FindVisible("Arsenal/" + tab).at(0);
        const bool glow = object.Find("Lit")->Get<Engine::Image>()->IsEnabled();
        EXPECT_EQ(object.Find("Plate")->Get<Engine::Image>()->IsEnabled(), glow) << tab;
        EXPECT_NE(object.Find("Picture")->Get<Engine::Image>()->IsEnabled(), glow) << tab;
        return glow;
    };
    EXPECT_TRUE(lit("RedTab"));
    EXPECT_FALSE(lit("AmberTab") || lit("AllTab"));
    EXPECT_EQ(Drive::FindVisible("Arsenal/AmberTab").at(0)->Find("Picture")->Get<Engine::Image>()->Sprite.Path(),
              Engine::Assets::Load<ResourceIdWrapper>("resources/amber").DefaultShape->Sprite.Path());

    driver.Tap("AmberTab");
    EXPECT_TRUE(lit("AmberTab"));
    EXPECT_FALSE(lit("RedTab"));
    driver.Tap("AllTab");
    EXPECT_TRUE(lit("AllTab"));
    EXPECT_FALSE(lit("AmberTab"));
}

// The chosen tab stays chosen when the list is built again, but a new request starts from the first tab that has
// something to show.
TEST_F(Arsenal, ARebuildKeepsTheChosenTabAndANewRequestChoosesAgain)
{
    ArsenalPanel& arsenal = *Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    driver.Tap("AmberTab");
    ASSERT_THAT(Cards(), ElementsAre("rail-driver", "sun-spear", "flak-battery", "UnknownWeapon"));
    arsenal.RebuildPanel();
    driver.Step();
    EXPECT_THAT(Cards(), ElementsAre("rail-driver", "sun-spear", "flak-battery", "UnknownWeapon"));

    arsenal.SetContext(std::make_shared<WeaponInfoRequestContext>(-1, ESourceType::Arsenal),
                       EArsenalRequestType::Arsenal);
    driver.Step();
    EXPECT_THAT(Cards(), ElementsAre("flare-lance", "ember-cannon", "nova-mortar", "UnknownWeapon"));
}

// With no weapon and no blueprint to show, the first tab of the row is the one chosen.
TEST_F(Arsenal, WithNothingToShowTheFirstTabIsChosen)
{
    GameEngine::Inventory& inventory = Login::User->Inventory;
    std::vector<std::string> gone;
    for (const auto& weapon : inventory.Weapons())
        if (!weapon->Prototype()->IsEmbeded)
            gone.push_back(weapon->Key());
    for (const auto& currency : inventory.GetItems<GameEngine::CurrencyItem>())
        if (currency->Prototype()->IsFragments)
            gone.push_back(currency->Key());
    for (const std::string& guid : gone)
        inventory.RemoveEntry(guid);

    ArsenalPanel& arsenal = *Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    arsenal.SetContext(std::make_shared<WeaponInfoRequestContext>(-1, ESourceType::Arsenal),
                       EArsenalRequestType::Arsenal);
    driver.Step();
    for (const char* tab : {"VioletTab", "RedTab", "AmberTab"})
        EXPECT_FALSE(TabButton(tab).Interactable()) << tab;
    EXPECT_TRUE(Drive::FindVisible("Arsenal/VioletTab").at(0)->Find("Lit")->Get<Engine::Image>()->IsEnabled());
    EXPECT_THAT(Cards(), ElementsAre("arc-weaver", "pulse-ram", "void-prism", "UnknownWeapon"));
}

// A weapon whose fragments have no picture, or that has no fragments at all, shows none, and belongs to no resource:
// every tab keeps its card.
TEST_F(Arsenal, AWeaponWithoutAPictureIsKeptByEveryTab)
{
    auto& weapon = *GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/ember-cannon");
    GameEngine::CurrencyPrototype& fragments = *weapon.GetFragmentsPrototype();
    const GameEngine::VisualId keptVisual = fragments.VisualId;
    const auto keptFragments = weapon.FragmentsGuid;
    const std::shared_ptr<void> restore(nullptr, [&](void*) {
        fragments.VisualId = keptVisual;
        weapon.FragmentsGuid = keptFragments;
    });
    ArsenalPanel& arsenal = *Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    for (const bool noFragments : {false, true})
    {
        if (noFragments)
            weapon.FragmentsGuid.reset();
        else
            fragments.VisualId = GameEngine::VisualId(987654);
        arsenal.RebuildPanel();
        driver.Tap("AmberTab");
        driver.Step();
        EXPECT_THAT(Cards(), ElementsAre("rail-driver", "ember-cannon", "sun-spear", "flak-battery", "UnknownWeapon"))
            << noFragments;
        EXPECT_FALSE(
            Drive::FindVisible("Arsenal/ember-cannon").at(0)->Find("Picture")->Get<Engine::Image>()->IsEnabled())
            << noFragments;
    }
}

// Leaving the arsenal from the navigation bar takes its cards down with it.
TEST_F(Arsenal, LeavingEmptiesTheList)
{
    const ArsenalPanel& arsenal = *Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    ASSERT_FALSE(Cards().empty());
    driver.Tap("MapTab");
    driver.Sleep(1.5f);
    EXPECT_FALSE(arsenal.Owner().IsActiveSelf());
    EXPECT_TRUE(arsenal.Owner().Find("Cards")->Children().empty());
}

// A card gives its weapon's damage after a plus, rounded half to even and without group separators.
TEST_F(Arsenal, ACardGivesItsDamageRoundedHalfToEven)
{
    auto& power = GameEngine::Database::Get<GameEngine::WeaponPrototype>("weapons/ember-cannon")->LevelData;
    const GameEngine::WeaponLevelData before = power;
    auto& arsenal = *Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>();
    for (const auto& [damage, shown] : {std::pair(12.5f, "+12"), {13.5f, "+14"}, {37.6f, "+38"}, {1234.f, "+1234"}})
    {
        power.BaseDamage->InitialDamage = damage;
        power.LevelInfos.at(0).DamageMult = 1;
        arsenal.RebuildPanel();
        driver.Step();
        EXPECT_EQ(Drive::TextWithin(*Drive::FindVisible("Arsenal/ember-cannon").at(0)->Find("Amount")), shown)
            << damage;
    }
    power = before;
}

// A card blinks while its fragments suffice for the next level or for building; only what the player has takes a press,
// and the tutorial's block holds back presses on owned weapons, not on blueprints.
TEST_F(Arsenal, CardsShowWhatThePlayerHasAndTakePressesAsAllowed)
{
    driver.Tap("AllTab");
    const auto card = [](const std::string& name) { return Drive::FindVisible("Arsenal/" + name).at(0); };
    const auto glows = [&](const std::string& name) {
        return card(name)->Find("Glow")->Get<Engine::Image>()->IsEnabled();
    };
    const auto frame = [&](const std::string& name) {
        return std::string(card(name)->Find("Frame")->Get<Engine::Image>()->Sprite.Path());
    };
    EXPECT_EQ(frame("flare-lance"), "art/kit/card-frame-blue");
    for (const char* other : {"sun-spear", "arc-weaver", "UnknownWeapon"})
        EXPECT_EQ(frame(other), "art/kit/card-frame-grey") << other;
    EXPECT_TRUE(glows("rail-driver") && glows("sun-spear"));
    EXPECT_FALSE(glows("flare-lance") || glows("arc-weaver"));
    // A lit card breathes between its faint and its full glow, beat after beat.
    const Engine::Image& glow = *card("rail-driver")->Find("Glow")->Get<Engine::Image>();
    for (int beat = 0; beat < 2; ++beat)
    {
        float faintest = 1, brightest = 0;
        for (int step = 0; step < 30; ++step, driver.Sleep(0.05f))
        {
            faintest = std::min(faintest, glow.Color.A);
            brightest = std::max(brightest, glow.Color.A);
        }
        EXPECT_NEAR(faintest, 0.15f, 0.02f) << beat;
        EXPECT_NEAR(brightest, 1, 0.02f) << beat;
    }
    EXPECT_EQ(Drive::TextWithin(*card("sun-spear")->Find("Fragments")), "10");
    for (const char* other : {"arc-weaver", "UnknownWeapon"})
        EXPECT_FALSE(card(other)->Get<Engine::Button>()->Interactable()) << other;

    const auto opens = [&](const std::string& name) {
        driver.Tap("Arsenal/" + name);
        driver.Sleep(1);
        const bool opened = !Drive::FindVisible("WeaponInfo/Close").empty();
        if (opened)
        {
            driver.Tap("WeaponInfo/Close");
            driver.Sleep(1);
        }
        return opened;
    };
    // A silhouette's bar is on show, but there is nothing behind it to tell of: like the rest of the card, it does not
    // even click.
    auto& silhouetteBar = *card("arc-weaver")->GetInChildren<UniversalItemProgressBar>();
    ASSERT_TRUE(Drive::IsVisible(silhouetteBar.Owner()));
    int clicks = 0;
    const auto counting = Engine::Control::AnyTapped.Subscribe([&] { ++clicks; });
    driver.TapAt(Drive::ScreenPointOf(silhouetteBar.Owner()));
    driver.Sleep(1);
    Engine::Control::AnyTapped.Unsubscribe(counting);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Drive::FindVisible("WeaponInfo/Close").empty());

    TutorialManager::Instance->IsBlockedWeaponInfoButton = true;
    Engine::Assets::Load<GenericPanelRef>("refs/arsenal").GetPanel<ArsenalPanel>()->RebuildPanel();
    EXPECT_FALSE(opens("flare-lance"));
    EXPECT_TRUE(opens("sun-spear"));
    TutorialManager::Instance->IsBlockedWeaponInfoButton = false;
}

// An upgrade and a build are the server's; the weapon screen then shows the result in place, and so does the list
// under it. A build is its own reward: it leaves no report to show.
TEST_F(Arsenal, TheWeaponScreenUpgradesAndBuildsInPlace)
{
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("text:Arsenal");
    driver.WaitFor("Arsenal/AllTab");
    driver.Tap("AllTab");
    driver.Sleep(0.5f);
    const auto text = [&](const std::string& target) { return Drive::TextWithin(driver.WaitFor(target)); };

    driver.Tap("Arsenal/rail-driver");
    driver.Tap("WeaponInfo/Upgrade");
    driver.Sleep(1.5f);
    EXPECT_THAT(text("WeaponInfo/Rank"), testing::EndsWith(" 2"));
    EXPECT_EQ(Drive::TextWithin(*Drive::FindVisible("Arsenal/rail-driver").at(0)->Find("Rank")), "2");
    driver.Tap("WeaponInfo/Close");
    driver.Sleep(1);

    driver.Tap("Arsenal/sun-spear");
    driver.Tap("WeaponInfo/Build");
    driver.Sleep(1.5f);
    EXPECT_TRUE(Login::User->Inventory.Contains("weapons/sun-spear"));
    EXPECT_EQ(text("WeaponInfo/Kind"), CLocalizeDB::GetLocalizedTextValue("Weapon"));
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
}

// The game's copy of the player may think the build paid for; the server's refusal is then fatal, with its reason.
TEST_F(Arsenal, ABuildThatTheServerRefusesIsFatal)
{
    Login::User->Inventory.AddCurrencyItem("currencies/coins", 100000, true, nullptr);
    driver.AllowError("Error in upgrade weapon");
    driver.Tap("AllTab");
    driver.Sleep(0.5f);
    driver.Tap("Arsenal/sun-spear");
    driver.Tap("WeaponInfo/Build");
    EXPECT_THAT(FatalMessage(), testing::StartsWith("Error in upgrade weapon: Fragments: 10/"));
    EXPECT_FALSE(Login::User->Inventory.Contains("weapons/sun-spear"));
}

// Fragments bought in the shop over a weapon's screen show there on the way back, with the upgrade they make ready,
// and then on the weapon's card in the list below, which stays on the tab that the player chose.
TEST_F(Arsenal, FragmentsBoughtInTheShopShowOnTheWeaponsScreenAndCard)
{
    for (const char* level : {"lane-1", "lane-2", "lane-3", "lane-4"}) // the deals open, and the arc weaver comes
        Drive::Win(driver, level);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("text:Arsenal");
    driver.Tap("AllTab");
    driver.Sleep(0.5f);
    const auto card = [] { return Drive::FindVisible("Arsenal/arc-weaver").at(0); };
    ASSERT_EQ(Drive::TextWithin(*card()->Find("Fragments")), "0 / 4");
    driver.Tap("Arsenal/arc-weaver");
    driver.WaitFor("WeaponInfo/Close");
    driver.Sleep(0.5f);
    ASSERT_TRUE(Drive::FindVisible("WeaponInfo/Upgrade").empty());

    driver.Tap("Coins/Plus");
    driver.Tap("Tabs/Tab[1]");
    driver.WaitUntil([&] { return Drive::TextWithin(driver.WaitFor("Shop/Title")) == "Daily deals"; }, "the deals");
    driver.Tap("Shelf/Product[1]");
    driver.Tap("DealDialog/Buy");
    driver.Tap("Reward/Continue");
    driver.WaitUntil([] { return Drive::FindVisible("Reward/Continue").empty(); }, "the reward to close");
    driver.Tap("Shop/Back");
    driver.WaitUntil([] { return Drive::FindVisible("Shop/Title").empty(); }, "the shop to close");
    EXPECT_THAT(Drive::TextWithin(driver.WaitFor("WeaponInfo/Showcase")), testing::HasSubstr("8 / 4"));
    EXPECT_FALSE(Drive::FindVisible("WeaponInfo/Upgrade").empty());

    driver.Tap("WeaponInfo/Close");
    driver.Sleep(1);
    EXPECT_EQ(Drive::TextWithin(*card()->Find("Fragments")), "8 / 4");
    EXPECT_TRUE(card()->Find("Glow")->Get<Engine::Image>()->IsEnabled());
    EXPECT_TRUE(Drive::FindVisible("Arsenal/AllTab/Lit").at(0)->Get<Engine::Image>()->IsEnabled());
}

// A weapon stored at a level that its prototype does not describe: neither the tab nor the hangar's mount opens the
// arsenal, each says why and stays, and the stored level is left as it is.
TEST_F(RunningGame, AWeaponAtALevelItDoesNotHaveKeepsTheArsenalShutWithTheReason)
{
    SignIn();
    Drive::Grant(launcher.Environment.DataFolder, "weapons/flare-lance", 1);
    const std::string account = *Login::Account()->Id;
    for (const int level : {99, -1, std::numeric_limits<int>::min()})
    {
        Server::Store store(launcher.Environment.DataFolder / "server");
        const auto user =
            GameEngine::SerializationUtils::DeserializeObject<GameEngine::User>(*store.Profiles().FindProfile(account));
        const auto lance = user->Inventory.GetValue<GameEngine::WeaponItem>("weapons/flare-lance");
        lance->Level = level;
        store.Profiles().SaveProfile(account, GameEngine::SerializationUtils::SerializeObject(*user));
        const std::string reason = "There is no level " + std::to_string(level) + " among " +
                                   std::to_string(lance->Prototype()->LevelData.LevelInfos.size());
        driver.AllowError(reason);
        launcher.Relaunch();
        WaitForTheMap();

        const auto refused = [&] {
            driver.WaitFor("text:Not opened");
            EXPECT_THAT(
                Drive::TextWithin(driver.WaitFor("Message/Description")),
                testing::AllOf(testing::HasSubstr("Your profile has been left as it is."), testing::HasSubstr(reason)));
            driver.Tap("text:OK");
            driver.Sleep(0.5f);
        };
        driver.Tap("text:Arsenal");
        refused();
        EXPECT_FALSE(Drive::FindVisible("Level 1").empty()) << level;
        EXPECT_TRUE(Drive::FindVisible("Arsenal/AllTab").empty()) << level;

        driver.Tap("Level 1");
        driver.WaitFor("Hangar/Launch");
        driver.Sleep(0.7f);
        driver.Tap("Hangar/Desk/RightSlot");
        refused();
        EXPECT_FALSE(Drive::FindVisible("Hangar/Launch").empty()) << level;
        EXPECT_TRUE(Drive::FindVisible("Arsenal/Back").empty()) << level;

        EXPECT_EQ(Login::RequireUser().Inventory.GetValue<GameEngine::WeaponItem>("weapons/flare-lance")->Level, level);
    }
}
}
