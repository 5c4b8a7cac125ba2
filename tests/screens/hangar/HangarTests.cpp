#include "app/Bootstrap.h"
#include "app/services/Metrics.h"
#include "engine/assets/Assets.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/ShieldConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/PreLevelPanel.h"
#include "tests/screens/hangar/Hangar.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Wins.h"
#include "ui/controls/UIEntityProgressBar.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/localization/CLocalizeDB.h"
#include "ui/navigation/NavigationManager.h"
#include "utility/text/Format.h"

namespace Game
{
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

// Coins bought in the shop that the not-enough dialog opens over the hangar show there on the way back: the upgrade
// button, shown for the blueprints that the first levels gave, turns its price from too few coins to enough, and pays.
TEST_F(Hangar, CoinsBoughtFromTheNotEnoughDialogLetTheUpgradeButtonPay)
{
    const auto shown = [](const std::string& target) { return !Drive::FindVisible(target).empty(); };
    const auto price = [&] { return driver.WaitFor("UpgradeShip/Amount").Get<Engine::Label>()->Color; };
    for (const char* level : {"lane-1", "lane-2", "lane-3", "lane-4"}) // the coins for crystals come with the chest
        Drive::Win(driver, level);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", -1000);
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("Level 5");
    driver.WaitFor("Hangar/Launch");
    driver.Sleep(0.7f);
    ASSERT_TRUE(shown("UpgradeShip")) << "the blueprints suffice";
    EXPECT_EQ(price(), *Engine::Color::Parse("#FF8A94")) << "no coins";
    driver.Tap("ShipFragments");
    driver.WaitFor("NotEnough/Refill");
    driver.Tap("NotEnough/Refill");
    driver.WaitFor("text:700 Coins");
    driver.Tap("text:700 Coins");
    driver.WaitFor("Reward/Continue");
    driver.Tap("Reward/Continue");
    driver.Tap("Shop/Back");
    driver.WaitUntil([&] { return !shown("Shop/Title"); }, "the shop to close");

    EXPECT_EQ(price(), *Engine::Color::Parse("#F2F7FF"));
    driver.Tap("UpgradeShip");
    driver.WaitUntil([&] { return Editor().GetShip()->Level == 1; }, "the upgrade");
}

// The game's copy of the player may think the upgrade paid for; the server's refusal is then fatal, with its reason.
// The cover stays up until the restart, so that nothing is launched in the moment before the dialog comes.
TEST_F(Hangar, AShipUpgradeThatTheServerRefusesIsFatal)
{
    Drive::Grant(launcher.Environment.DataFolder, "fragments/kestrel", 10);
    RelaunchIntoTheHangar();
    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    const auto ship = Editor().GetShip();
    const auto coins = Login::User->Inventory.Coins();
    const int cost = GameEngine::CanUpgrade(*Login::User, ship->Key()).UpgradeCost.CoinsCost;
    ASSERT_GT(cost, coins->Quantity());
    Login::User->Inventory.AddCurrencyItem(coins->Key(), cost, true, nullptr);

    const auto upgrading = panel.UpgradeShip({});
    driver.WaitUntil([&] { return upgrading.IsDone(); }, "the refusal");
    EXPECT_FALSE(Drive::FindVisible("Busy").empty());
    EXPECT_THAT(FatalMessage(), testing::StartsWith("Error in upgrade ship: Not enough coins: "));
    EXPECT_FALSE(Drive::FindVisible("Busy").empty());
    EXPECT_EQ(Editor().GetShip()->Level, 0);
}

// An upgrade that the server accepts is reported as a purchase with coins at the price asked. The ship's report names
// the level it had when the player paid; the weapon's, looked up again afterwards, the level it has now.
TEST_F(Hangar, AnUpgradeTellsAnalyticsItsPriceAndALevel)
{
    Drive::Grant(launcher.Environment.DataFolder, "currencies/coins", 1000);
    Drive::Grant(launcher.Environment.DataFolder, "fragments/ember-cannon", 4);
    Drive::Grant(launcher.Environment.DataFolder, "fragments/kestrel", 10);
    RelaunchIntoTheHangar();

    struct Events : Metrics::IEventLogger
    {
        void Init(const std::string&) override {}
        void SendEvent(const std::string& eventName, const Metrics::Values& eventValues) override
        {
            std::string line = eventName;
            for (const auto& [key, value] : eventValues)
                if (key == "coins_cost" || key == "action_context" || key == "item_raw_level")
                    line += " " + key + "=" + value;
            Lines.push_back(line);
        }
        std::vector<std::string> Lines;
    };
    const auto events = std::make_shared<Events>();
    Metrics::Instance->_eventLoggers.push_back(events);
    const auto ship = Editor().GetShip();
    ASSERT_EQ(ship->Level, 0);
    const int cost = GameEngine::CanUpgrade(*Login::User, ship->Key()).UpgradeCost.CoinsCost;

    PreLevelPanel& panel = *Engine::Assets::Load<GenericPanelRef>("refs/hangar").GetPanel<PreLevelPanel>();
    Await(panel.UpgradeShip({}));
    EXPECT_EQ(Editor().GetShip()->Level, 1);

    // The left slot holds the cannon, at its first level.
    driver.Tap("LeftSlot/Info");
    driver.WaitFor("WeaponInfo/Close");
    driver.Sleep(0.5f);
    const int weaponCost = GameEngine::CanUpgrade(*Login::User, "weapons/ember-cannon").UpgradeCost.CoinsCost;
    driver.Tap("WeaponInfo/Upgrade");
    driver.Sleep(1);
    EXPECT_EQ(Owned("weapons/ember-cannon")->Level, 1);
    const std::string line = "purchase_with_coins coins_cost={0} action_context=Upgrade item_raw_level={1}";
    EXPECT_THAT(events->Lines,
                testing::ElementsAre(Utility::Format(line, cost, 0), Utility::Format(line, weaponCost, 1)));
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
    EXPECT_EQ(amount()->Color, enough);
    launch(false);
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

// A second press of an arrow while the first switch is still being saved is ignored.
TEST_F(Hangar, TwoQuickPressesOfAnArrowSwitchOnce)
{
    for (const char* ship : {"ships/bastion", "ships/tempest"})
        Drive::Grant(launcher.Environment.DataFolder, ship, 1);
    RelaunchIntoTheHangar();
    ASSERT_EQ(Editor().ShipsCount(), 3);
    const int first = Editor().ActiveShipIndex;

    Engine::Button& next = *driver.WaitFor("Hangar/NextShip").Get<Engine::Button>();
    next.Clicked();
    next.Clicked();
    driver.Sleep(1);
    EXPECT_EQ(Editor().ActiveShipIndex, (first + 1) % 3);
    // The ship after it was never opened, so it has no fit yet.
    EXPECT_EQ(Login::User->ShipFits.size(), 2u);
}

// The ship that the hangar shows is the one that the next launch opens, even if this one ends without a warning.
TEST_F(Hangar, AChosenShipIsOnTheDiskAsSoonAsItShows)
{
    Drive::Grant(launcher.Environment.DataFolder, "ships/bastion", 1);
    RelaunchIntoTheHangar();
    driver.Tap("Hangar/NextShip");
    driver.Sleep(1);

    Engine::SettingsStore onDisk;
    onDisk.Open(DataFile("settings.json"));
    EXPECT_EQ(onDisk.GetInt("User_SelectedFit", -1), Editor().ActiveFitIndex);
    EXPECT_EQ(Editor().ActiveFitIndex, 1);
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
    GameEngine::ShieldLevelData& shield = Utility::Require(ship->Prototype()->ShieldConfig, "The shield").LevelData;
    const GameEngine::PlayerShipLevelData hullBefore = hull;
    const GameEngine::ShieldLevelData shieldBefore = shield;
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
        shield.BaseStrength = shield.BaseHealMult = c.value;
        shield.LevelInfos.at(ship->Level).StrengthMult = shield.LevelInfos.at(ship->Level).HealMult = 1;
        power.BaseDamage->InitialDamage = c.value;
        power.LevelInfos.at(weapon->Level).DamageMult = 1;
        hangar.RebuildPanel();
        driver.Step();
        EXPECT_EQ(text("ShipInfo/Hull/Value"), c.figure);
        EXPECT_EQ(text("ShipInfo/Hull/Repair"), "+" + c.figure);
        EXPECT_EQ(text("ShipInfo/Shield/Value"), c.figure);
        EXPECT_EQ(text("ShipInfo/Shield/Repair"), "+" + c.figure);
        EXPECT_EQ(text("LeftSlot/Damage"), c.damage);
    }
    hull = hullBefore;
    shield = shieldBefore;
    power = powerBefore;

    // One star for each level shown, and no more after a rebuild.
    ship->Level = 2;
    hangar.RebuildPanel();
    hangar.RebuildPanel();
    driver.Step();
    EXPECT_EQ(text("ShipInfo/ShipLevel"), CLocalizeDB::GetLocalizedTextValue("Level") + " 3");
    EXPECT_EQ(Drive::FindVisible("ShipInfo/Stars/Star").size(), 3u);

    // The upgrade is offered while it can be paid, and never at the top level, however many blueprints are held.
    ship->Level = 0;
    Login::User->Inventory.Coins()->Inc(100000, true);
    Login::User->Inventory.AddCurrencyItem("fragments/kestrel", 1000, true, nullptr);
    hangar.RebuildPanel();
    driver.Step();
    EXPECT_FALSE(Drive::FindVisible("ShipInfo/UpgradeShip").empty());
    ship->Level = ship->Prototype()->MaxLevel();
    hangar.RebuildPanel();
    driver.Step();
    EXPECT_TRUE(Drive::FindVisible("ShipInfo/UpgradeShip").empty());
    ship->Level = 0;
}

// The picture message shows the picture of the colours it is given, and none without them.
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

    // Without colours of its own it shows no picture, not the one of the message before.
    const auto plain = panel.RunMessage(MessagePanel::MessageOptions::Simple("Plain", "", "Fine"));
    EXPECT_FALSE(picture.IsEnabled());
    driver.Tap("text:Fine");
    driver.WaitUntil([&] { return plain.IsDone(); }, "the plain message to close");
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

// A way back pressed while the screen is still coming in does nothing, and does not keep the next press from working.
TEST_F(Hangar, ABackPressDuringTheOpeningIsDroppedAndTheNextOneLeaves)
{
    const NavigationManager& navigator = Bootstrap::Instance->NavigationManager();
    for (const auto& [open, back] :
         {std::pair{"Hangar/Desk/RightSlot", "Arsenal/Back"}, std::pair{"LeftSlot/Info", "WeaponInfo/Close"}})
    {
        driver.Tap(open);
        Engine::Button& button = *driver.WaitFor(back).Get<Engine::Button>();
        ASSERT_TRUE(navigator.IsBusy()) << back;
        button.Clicked();
        driver.WaitUntil([&] { return !navigator.IsBusy(); }, "the opening");
        driver.Sleep(0.7f);
        EXPECT_FALSE(Drive::FindVisible(back).empty()) << back;
        driver.Tap(back);
        driver.Sleep(0.7f);
        EXPECT_TRUE(Drive::FindVisible(back).empty()) << back;
        driver.WaitFor("Hangar/Launch");
    }
}
}
