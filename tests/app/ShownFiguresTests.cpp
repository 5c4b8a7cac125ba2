#include "app/Bootstrap.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "model/battle/core/BattleEvents.h"
#include "model/battle/core/Core.h"
#include "model/battle/core/EventBus.h"
#include "model/battle/enemies/EnemyShip.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/ShapeSpawnAbility.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "model/meta/inventory/Inventory.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/rewards/RewardReport.h"
#include "tests/app/RunningGame.h"
#include "tools/drive/game/BattlePlayer.h"
#include "tools/drive/game/Grants.h"
#include "tools/drive/game/Wins.h"

#include <cmath>
#include <map>

// A player who writes down each figure that a screen shows before they act, then acts and checks what really happened.
namespace Game
{
using namespace GameEngine;

class ShownFigures : public RunningGame
{
protected:
    // What the hangar shows of the ship and of the gun on each mount.
    struct Hangar
    {
        std::string Hull, Shield;
        std::map<int, std::string> Damage;
        int Stamina = 0;
    };

    std::string Text(const std::string& target) { return Drive::TextWithin(driver.WaitFor(target)); }
    static int Quantity(const std::string& guid)
    {
        const auto item = Login::User->Inventory.GetValue<CurrencyItem>(guid);
        return item ? item->Quantity() : 0;
    }
    static int Stamina() { return Login::User->Inventory.Stamina()->Quantity(); }
    // Every currency, box, ship and weapon that the player holds, by its key, with its amount or level.
    static std::map<std::string, int> Holdings()
    {
        std::map<std::string, int> held;
        const Inventory& inventory = Login::User->Inventory;
        for (const auto& item : inventory.CurrencyItems())
            held[item->Key()] = item->Quantity();
        for (const auto& ship : inventory.Ships())
            held[ship->Key()] = 1;
        for (const auto& weapon : inventory.Weapons())
            held[weapon->Key()] = 1;
        for (const auto& box : inventory.LootBoxes())
            if (box)
                ++held[box->Key()];
        return held;
    }
    // Weapons go back to their pool after a battle and keep what listens to them, so each listener is taken off
    // before the next battle.
    template <class Handler>
    void Listen(Weapon& weapon, Handler handler)
    {
        _listening.emplace_back(&weapon, weapon.Event.Subscribe(std::move(handler)));
    }
    void StopListening()
    {
        for (const auto& [weapon, token] : _listening)
            weapon->Event.Unsubscribe(token);
        _listening.clear();
    }
    static std::string Whole(float value) { return std::to_string(std::lrint(value)); }

    // From the hangar into the battle, which is won at once, to its result. A full hold is warned of once, and the
    // level is flown all the same.
    void LaunchAndWin()
    {
        Bootstrap& root = *Bootstrap::Instance;
        driver.Tap("Hangar/Launch");
        driver.Sleep(0.5f);
        if (IsShown("BoxesFull/Accept"))
            driver.Tap("BoxesFull/Accept");
        driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
        root.Core()->SetGameResult(GameResultType::Win);
        driver.WaitUntil([&] { return !root.Core() && !root.IsBusy; }, "the result");
    }

    // From the result's rewards back to the map, taking any that wait to be collected.
    void TapThroughTheRewards()
    {
        for (int tap = 0; tap < 12 && !IsShown("Level 1"); ++tap)
        {
            driver.TapAt({360, 1250});
            driver.Sleep(0.3f);
            if (IsShown("Reward/Collect"))
                driver.Tap("Reward/Collect");
        }
        driver.WaitUntil([] { return IsShown("Level 1"); }, "the map");
    }

    void OpenTheHangar()
    {
        driver.Tap("Level 1");
        driver.WaitFor("Hangar/Launch");
        driver.Sleep(0.7f);
    }

    Hangar ReadTheHangar()
    {
        Hangar shown{Text("ShipInfo/Hull/Value"), Text("ShipInfo/Shield/Value")};
        for (const std::string mount : {"left", "centre", "right"})
        {
            const auto& id = Engine::Assets::Load<WeaponSlotIdWrapper>("visuals/ships/" + mount + "-mount");
            const std::string slot = std::string(1, char(std::toupper(mount[0]))) + mount.substr(1) + "Slot";
            if (const auto damage = Drive::FindVisible("Hangar/Desk/" + slot + "/Damage"); !damage.empty())
                shown.Damage[id.GetId()] = Drive::TextWithin(*damage.front());
        }
        shown.Stamina = std::stoi(Text("Hangar/Launch/Amount"));
        return shown;
    }

    // Launches from the hangar and plays a few moves, checking the battle against what the hangar showed.
    void CheckTheBattleAgainst(const Hangar& shown)
    {
        const int before = Stamina();
        ASSERT_GT(shown.Stamina, 0);
        ASSERT_GE(before, shown.Stamina);
        driver.Tap("Hangar/Launch");
        Bootstrap& root = *Bootstrap::Instance;
        driver.WaitUntil([&] { return root.Core() && root.Core()->PlayerShip && root.Core()->PlayerShip->Shield; },
                         "the battle's ship");
        EXPECT_EQ(Stamina(), before - shown.Stamina);
        const PlayerShip& ship = *root.Core()->PlayerShip;
        EXPECT_EQ(Whole(ship.CurrentStrength), shown.Hull);
        EXPECT_EQ(Whole(ship.Shield->CurrentStrength), shown.Shield);
        driver.Sleep(2);
        EXPECT_EQ(Text("HullGauge/Max"), shown.Hull);
        EXPECT_EQ(Text("ShieldGauge/Max"), shown.Shield);

        // What each gun took from the chain, matching bonus included, and what its shot then did. The battle goes on
        // after the check, so the listeners hold their own copies.
        struct Shots
        {
            std::map<const Weapon*, float> Taken;
            std::map<int, std::string> Damage;
            int Count = 0;
        };
        const auto shots = std::make_shared<Shots>(Shots{.Damage = shown.Damage});
        ASSERT_EQ(ship.Weapons.size(), shown.Damage.size());
        for (Weapon* weapon : ship.Weapons)
            Listen(*weapon, [shots](Weapon& gun, const Weapon::Args& args) {
                if (const auto* accepted = dynamic_cast<const Weapon::AcceptResourceArgs*>(&args))
                    shots->Taken[&gun] = accepted->ResourceValue.Amount;
            });
        root.Core()->EventBus->Subscribe<FireWeaponEvent>([shots](IEventSender*, const auto& shot) {
            // The slot rounds, half to even: a gun of 14.5 a piece shows 14.
            EXPECT_NEAR(shot.Damage->InitialDamage / shots->Taken.at(shot.Weapon),
                        std::stof(shots->Damage.at(shot.Weapon->WeaponSlotId)), 0.5001f)
                << shot.Weapon->ToString();
            ++shots->Count;
        });
        Drive::BattlePlayer(driver).PlayMoves(6);
        StopListening();
        EXPECT_GT(shots->Count, 0);
    }

private:
    std::vector<std::pair<Weapon*, Utility::EventToken>> _listening;
};

// The hangar's hull and shield are what the ship has at the start of the battle and what its gauges show; each gun
// deals the damage that its slot shows for every piece that it takes; the launch takes the stamina that its button
// shows.
TEST_F(ShownFigures, TheHangarsFiguresAreWhatTheBattleGives)
{
    SignIn();
    OpenTheHangar();
    CheckTheBattleAgainst(ReadTheHangar());
}

// An upgrade takes the coins on its button and the blueprints that its bar asks for, a gun's gain is what its damage
// then rises by, and the battle after it gives what the hangar then shows.
TEST_F(ShownFigures, AnUpgradeCostsWhatItShowsAndAddsWhatItPromises)
{
    launcher.Launch();
    driver.Tap("Login/Guest");
    WaitForTheMap();
    for (const auto& [guid, amount] :
         {std::pair{"currencies/coins", 20000}, {"fragments/kestrel", 200}, {"fragments/ember-cannon", 200}})
        Drive::Grant(launcher.Environment.DataFolder, guid, amount);
    launcher.Relaunch();
    WaitForTheMap();
    OpenTheHangar();
    const Hangar first = ReadTheHangar();

    // The bar reads "held / needed".
    const auto needed = [&](const std::string& bar) {
        const std::string text = Text(bar);
        return std::stoi(text.substr(text.find('/') + 1));
    };
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        int coins = Quantity("currencies/coins"), blueprints = Quantity("fragments/kestrel");
        const int price = std::stoi(Text("ShipInfo/UpgradeShip/Amount")), wanted = needed("ShipInfo/ShipFragments");
        driver.Tap("ShipInfo/UpgradeShip");
        driver.Sleep(1.5f);
        EXPECT_EQ(Quantity("currencies/coins"), coins - price);
        EXPECT_EQ(Quantity("fragments/kestrel"), blueprints - wanted);

        driver.Tap("LeftSlot/Info");
        driver.WaitFor("WeaponInfo/Close");
        driver.Sleep(0.5f);
        coins = Quantity("currencies/coins");
        blueprints = Quantity("fragments/ember-cannon");
        const int damage = std::stoi(Text("WeaponInfo/Damage")), gain = std::stoi(Text("WeaponInfo/Gain"));
        const int cost = std::stoi(Text("WeaponInfo/Upgrade/Amount")), parts = needed("WeaponInfo/Fragments");
        driver.Tap("WeaponInfo/Upgrade");
        driver.Sleep(1.5f);
        EXPECT_EQ(Quantity("currencies/coins"), coins - cost);
        EXPECT_EQ(Quantity("fragments/ember-cannon"), blueprints - parts);
        EXPECT_EQ(std::stoi(Text("WeaponInfo/Damage")), damage + gain);
        driver.Tap("WeaponInfo/Close");
        driver.Sleep(0.7f);
    }
    const Hangar upgraded = ReadTheHangar();
    EXPECT_NE(upgraded.Hull, first.Hull);
    EXPECT_NE(upgraded.Damage, first.Damage);

    // The server kept what the game says it charged.
    const int coins = Quantity("currencies/coins");
    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_EQ(Quantity("currencies/coins"), coins);

    // The arsenal's card of the gun on the left mount gives the damage that its slot gives, as a gain: "+15".
    driver.Tap("text:Arsenal");
    driver.WaitFor("Arsenal/AllTab");
    driver.Tap("AllTab");
    driver.Sleep(0.5f);
    const int left = Engine::Assets::Load<WeaponSlotIdWrapper>("visuals/ships/left-mount").GetId();
    EXPECT_EQ(Drive::TextWithin(*Drive::FindVisible("Arsenal/ember-cannon").at(0)->Find("Amount")),
              "+" + upgraded.Damage.at(left));
    driver.Tap("MapTab");
    driver.WaitFor("Level 1");
    driver.Sleep(0.5f);

    OpenTheHangar();
    CheckTheBattleAgainst(upgraded);
}

// The top bar's countdown is the time that the next point of energy really takes, and the server counts the same.
TEST_F(ShownFigures, TheEnergyTimerIsTheTimeTheNextPointTakes)
{
    SignIn();
    Drive::Grant(launcher.Environment.DataFolder, "currencies/stamina", -3);
    launcher.Relaunch();
    WaitForTheMap();
    const auto shown = [&] { return std::stoi(Text("TopBar/Stamina/Amount")); };
    const int low = shown();
    ASSERT_LT(low, Login::User->Inventory.Stamina()->MaxValue());
    for (int point = 1; point <= 2; ++point)
    {
        SCOPED_TRACE(point);
        driver.Sleep(0.6f);
        const float wait = SecondsIn(Text("TopBar/Stamina/Timer"));
        ASSERT_GT(wait, 0);
        launcher.Pass(Utility::TimeSpan::FromSeconds(wait - 1));
        driver.Sleep(0.6f);
        EXPECT_EQ(shown(), low + point - 1);
        launcher.Pass(Utility::TimeSpan::FromSeconds(1));
        driver.Sleep(0.6f);
        EXPECT_EQ(shown(), low + point);
    }
    launcher.Relaunch();
    WaitForTheMap();
    EXPECT_EQ(shown(), low + 2);
}

// A gun's screen gives the amount of its colour that brings its ability; in battle the ability comes exactly when the
// gun has taken that much since the last time, matching bonus included, and not before.
TEST_F(ShownFigures, AGunsAbilityComesWhenItHasTakenTheAmountItsScreenShows)
{
    SignIn();
    OpenTheHangar();
    std::map<int, float> trigger;
    for (const std::string mount : {"left", "right"})
    {
        const std::string slot = std::string(1, char(std::toupper(mount[0]))) + mount.substr(1) + "Slot";
        // A slot shows damage only with a gun in it.
        if (Drive::FindVisible("Hangar/Desk/" + slot + "/Damage").empty())
            continue;
        driver.Tap(slot + "/Info");
        driver.WaitFor("WeaponInfo/Close");
        driver.Sleep(0.5f);
        if (IsShown("WeaponInfo/Skill/Amount"))
            trigger[Engine::Assets::Load<WeaponSlotIdWrapper>("visuals/ships/" + mount + "-mount").GetId()] =
                std::stof(Text("WeaponInfo/Skill/Amount"));
        driver.Tap("WeaponInfo/Close");
        driver.Sleep(0.7f);
    }
    ASSERT_FALSE(trigger.empty());

    driver.Tap("Hangar/Launch");
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && root.Core()->PlayerShip && root.Core()->PlayerShip->Shield; },
                     "the battle's ship");
    // Each gun's charge as the player counts it, and the abilities that have come.
    struct Charges
    {
        std::map<const Weapon*, float> Taken;
        std::map<const Weapon*, int> Spawns, Counted;
    };
    const auto charges = std::make_shared<Charges>();
    for (Weapon* weapon : root.Core()->PlayerShip->Weapons)
    {
        auto* ability = dynamic_cast<ShapeSpawnAbility*>(weapon->Ability.get());
        if (!trigger.contains(weapon->WeaponSlotId))
            continue;
        ASSERT_NE(ability, nullptr) << weapon->ToString();
        ability->Event.Subscribe([charges, weapon](const ShapeSpawnAbility::ShapeAbilitiEventArgs& args) {
            if (const auto* progress = dynamic_cast<const ShapeSpawnAbility::ProgressChangedArgs*>(&args);
                progress && progress->NewProgress == 0)
                ++charges->Spawns[weapon];
        });
        // The ability hears of an acceptance first, so by now it has come or not.
        Listen(*weapon, [charges, needed = trigger.at(weapon->WeaponSlotId)](Weapon& gun, const Weapon::Args& args) {
            const auto* accepted = dynamic_cast<const Weapon::AcceptResourceArgs*>(&args);
            if (!accepted)
                return;
            float& taken = charges->Taken[&gun];
            taken += accepted->ResourceValue.Amount;
            const bool came = charges->Spawns[&gun] > charges->Counted[&gun];
            EXPECT_EQ(came, taken >= needed) << gun.ToString() << " after " << taken << " of " << needed;
            if (came)
                taken = 0;
            charges->Counted[&gun] = charges->Spawns[&gun];
        });
    }
    Drive::BattlePlayer(driver).PlayMoves(14);
    StopListening();
    int spawns = 0;
    for (const auto& [weapon, count] : charges->Spawns)
        spawns += count;
    EXPECT_GT(spawns, 0);
}

// Each level's reward report, whose cards show each line's gain, is what the level really gave: every currency by the
// gain on its card, a new ship or weapon, and a box for each box card; an item had again gives only its blueprints.
TEST_F(ShownFigures, EachLevelGivesWhatItsReportShows)
{
    SignIn();
    Drive::Grant(launcher.Environment.DataFolder, "currencies/stamina", 100);
    launcher.Relaunch();
    WaitForTheMap();
    Bootstrap& root = *Bootstrap::Instance;
    for (int level = 1; level <= 9; ++level)
    {
        SCOPED_TRACE(level);
        const auto before = Holdings();
        driver.Tap(Utility::Format("Level {0}", level));
        LaunchAndWin();
        ASSERT_NE(root.RewardReport, nullptr);
        std::map<std::string, int> promised;
        for (const RewardInfo& line : root.RewardReport->Rewards)
            if (line.ExchangeType != ExchangeType::BeforeExchange)
                promised[line.RewardGuid] +=
                    line.RewardType == RewardType::Currency ? line.NewAmount - line.OldAmount : 1;
        driver.Tap("Result/Accept");
        driver.WaitFor("Reward/Continue");
        TapThroughTheRewards();
        driver.Sleep(1);

        std::map<std::string, int> given;
        for (const auto& [key, amount] : Holdings())
            if (const int change = amount - (before.contains(key) ? before.at(key) : 0);
                change != 0 && key != "currencies/stamina")
                given[key] = change;
        promised.erase("currencies/stamina");
        EXPECT_EQ(given, promised);
    }
}

// The hangar's targets say how many raiders a level asks for: played to its end by real input, the battle is won with
// exactly that many shot down.
TEST_F(ShownFigures, ALevelIsWonWithTheRaidersItsTargetsAskFor)
{
    SignIn();
    for (const int level : {1, 3})
    {
        SCOPED_TRACE(level);
        if (level == 3)
        {
            // The second level asks for asteroids as well.
            Drive::Win(driver, "lane-2");
            launcher.Relaunch();
            WaitForTheMap();
        }
        driver.Tap(Utility::Format("Level {0}", level));
        driver.WaitFor("Hangar/Launch");
        driver.Sleep(0.7f);
        const int asked = std::stoi(Text("Hangar/Targets/Count").substr(std::string("×").size()));
        Bootstrap& root = *Bootstrap::Instance;
        driver.Tap("Hangar/Launch");
        driver.WaitUntil([&] { return root.Core() && !root.IsBusy; }, "the battle");
        struct Tally
        {
            int Downed = 0, AtTheWin = -1;
        };
        const auto tally = std::make_shared<Tally>();
        root.Core()->EventBus->Subscribe<DestroyedEvent>([tally](IEventSender*, const DestroyedEventArgs& args) {
            if (dynamic_cast<EnemyShip*>(args.DestroyedEntity))
                ++tally->Downed;
        });
        root.Core()->EventBus->Subscribe<GameResultEvent>([tally](IEventSender*, const GameResultEventArgs& args) {
            if (args.GameResultType == GameResultType::Win)
                tally->AtTheWin = tally->Downed;
        });
        Drive::BattlePlayer(driver).PlayToTheEnd();
        EXPECT_EQ(tally->AtTheWin, asked);
        driver.Tap("Result/Accept");
        TapThroughTheRewards();
        driver.Sleep(1);
    }
}

// Once a chest has handed out its keys, a pin that shows a key gives one to the chest when its level is won, and a pin
// that shows none gives none; a pin that shows a box gives a box.
TEST_F(ShownFigures, APinsKeyAndBoxAreWhatItsWinGives)
{
    SignIn();
    for (const std::string level : {"lane-1", "lane-2", "lane-3"})
        Drive::Win(driver, level);
    Drive::Grant(launcher.Environment.DataFolder, "currencies/stamina", 100);
    launcher.Relaunch();
    WaitForTheMap();
    launcher.Pass(Utility::TimeSpan::FromSeconds(3600));
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("SP 1");
    driver.WaitFor("SP 1/KeyBar", 3);
    driver.Sleep(3);
    // The bar reads "collected / needed"; once the last key is in, the chest shows its reward in its place.
    const std::string bar = Text("SP 1/KeyBar");
    const int needed = std::stoi(bar.substr(bar.find('/') + 1));
    const auto keys = [&] {
        const auto shown = Drive::FindVisible("SP 1/KeyBar");
        return shown.empty() ? needed : std::stoi(Drive::TextWithin(*shown.front()));
    };
    const auto icon = [&](const std::string& pin, const std::string& name) {
        return driver.WaitFor(pin + "/" + name).Get<Engine::SpriteRenderer>()->IsEnabled();
    };
    const auto boxes = [] {
        int count = 0;
        for (const auto& box : Login::User->Inventory.LootBoxes())
            count += box != nullptr;
        return count;
    };
    int keyed = 0;
    for (int level = 1; level <= 6; ++level)
    {
        SCOPED_TRACE(level);
        const std::string pin = Utility::Format("Level {0}", level);
        driver.Aim(pin);
        const bool key = icon(pin, "Key"), box = icon(pin, "Box");
        keyed += key;
        const int keysBefore = keys(), boxesBefore = boxes();
        driver.Tap(pin);
        LaunchAndWin();
        driver.Tap("Result/Accept");
        TapThroughTheRewards();
        driver.Sleep(3);
        EXPECT_EQ(keys(), keysBefore + key);
        if (box)
            EXPECT_EQ(boxes(), boxesBefore + 1);
    }
    EXPECT_EQ(keyed, needed);
}

// A lost level's replay takes the energy that its button shows.
TEST_F(ShownFigures, AReplayCostsTheEnergyOnItsButton)
{
    SignIn();
    OpenTheHangar();
    driver.Tap("Hangar/Launch");
    driver.Tap("PauseButton");
    driver.Tap("PausePanel/Leave");
    driver.WaitFor("Result/Replay");
    driver.Sleep(1);
    const int cost = std::stoi(Text("Result/Replay/Amount")), before = Stamina();
    ASSERT_GT(cost, 0);
    driver.Tap("Result/Replay");
    driver.WaitUntil([] { return Bootstrap::Instance->Core() != nullptr; }, "the level to start again");
    EXPECT_EQ(Stamina(), before - cost);
}

// The hull's repair in the hangar, "+8", is what each piece of its colour mends in battle, until the hull is whole.
TEST_F(ShownFigures, EachPieceOfTheHullsColourMendsWhatTheHangarSays)
{
    SignIn();
    OpenTheHangar();
    const float repair = std::stof(Text("ShipInfo/Hull/Repair").substr(1));
    ASSERT_GT(repair, 0);
    driver.Tap("Hangar/Launch");
    Bootstrap& root = *Bootstrap::Instance;
    driver.WaitUntil([&] { return root.Core() && root.Core()->PlayerShip && !root.IsBusy; }, "the battle's ship");
    PlayerShip& ship = *root.Core()->PlayerShip;
    // A ship that has taken a beating.
    const float full = ship.CurrentStrength;
    ship.CurrentStrength = 1;
    // Each repair, and whether it made the hull whole.
    const auto mended = std::make_shared<std::vector<std::pair<float, bool>>>();
    const auto listening = ship.Event.Subscribe([mended, full](PlayerShip& mendedShip, const auto& args) {
        if (const auto* hull = dynamic_cast<const PlayerShip::DamageArgs*>(&args);
            hull && hull->EventType == PlayerShip::PEventType::Heal)
            mended->emplace_back(hull->StrengthChange, mendedShip.CurrentStrength >= full);
    });
    Drive::BattlePlayer(driver).PlayMoves(10);
    ship.Event.Unsubscribe(listening);
    ASSERT_FALSE(mended->empty());
    for (const auto& [heal, whole] : *mended)
    {
        const float pieces = heal / repair;
        EXPECT_TRUE(whole || std::abs(pieces - std::round(pieces)) < 1e-3f) << heal << " of " << repair << " a piece";
    }
}
}
