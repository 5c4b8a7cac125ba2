/*
 * Plays campaign levels by tapping and dragging, and repeats a level until it is won or the
 * attempts run out. What to do next is read from the signed-in user's data, such as the state of
 * the box slots or whether an upgrade is affordable, while the doing goes through the screen. Two
 * loops share the travelling, the upgrades and the fight: Conquer moves the clock on by whole
 * days, and PressOn leaves it to the play, so it must cope with a launch that is held up. Both
 * prepare from the map, so a lost attempt has to return there before they prepare again.
 */
#include "tools/drive/game/Voyager.h"

#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "model/battle/core/Core.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "model/meta/profile/User.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/BattlePlayer.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/game/Rewards.h"
#include "tools/drive/Sight.h"
#include "utility/text/Format.h"

#include <iostream>

namespace Drive
{
using namespace GameEngine;
using Game::Login;

namespace
{
// Bounds both loops: a level still lost at attempt 25 throws, rather than holding up the script
// for good.
constexpr int MostAttempts = 25;

std::shared_ptr<PlayerShipFit> Fit()
{
    return Game::BSExtensions::GetSelectedFit(Login::RequireUser());
}

// Asked afresh before each purchase, so the upgrade loops end as soon as the user's data says no.
// A null item counts as not affordable.
bool CanAfford(const std::shared_ptr<UpgradeableStaticItem>& item)
{
    return item && CanUpgrade(Login::RequireUser(), item->Key()).CanUpgrade;
}

// The first slot whose box is in that state.
std::optional<std::size_t> FindBox(LBSlotState state)
{
    // The position in this list is also the index in the slot's name on the screen: a box found at
    // 2 is tapped as Slots/Slot[2].
    const std::vector<LBSlotStateInfo> slots = Utility::ToVector(LBGetStates(Login::RequireUser().Inventory));
    const auto found = std::ranges::find(slots, state, &LBSlotStateInfo::State);
    return found == slots.end() ? std::nullopt : std::optional<std::size_t>(found - slots.begin());
}

// One that has not been started.
std::optional<std::size_t> FindSealedBox()
{
    return FindBox(LBSlotState::Closed);
}

std::string Slot(std::size_t index)
{
    return "Slots/Slot[" + std::to_string(index) + "]";
}
}

void Voyager::AddCommands(Driver& driver, GameLauncher& launcher)
{
    // The commands keep references to the driver and the launcher, so both must outlive the run of
    // the script.
    driver.AddCommand("conquer", [&](const Line& line) {
        for (std::size_t index = 0; index < line.Count(); ++index)
            Voyager(driver, launcher).Conquer(line.Text(index));
    });
    driver.AddCommand("rush", [&](const Line& line) {
        for (std::size_t index = 0; index < line.Count(); ++index)
            Voyager(driver, launcher, true).Conquer(line.Text(index));
    });
    driver.AddCommand("press-on", [&](const Line& line) {
        for (std::size_t index = 0; index < line.Count(); ++index)
            Voyager(driver, launcher).PressOn(line.Text(index));
    });
    // The minutes come first and the levels after them. The time is looked at only between levels:
    // with "30 4 5 6", level 6 is not begun if 5 ends at minute 31, but if 6 ends at minute 28 the
    // command throws.
    driver.AddCommand("press-on-until", [&](const Line& line) {
        const double minutes = line.Number(0);
        for (std::size_t index = 1; launcher.MinutesPlayed() < minutes; ++index)
        {
            if (index == line.Count())
                throw std::runtime_error(
                    Utility::Format("the levels ran out after {0:0.0} minutes of play", launcher.MinutesPlayed()));
            if (!Voyager(driver, launcher).PressOn(line.Text(index), minutes))
                return;
        }
    });
    driver.AddCommand("travel-to", [&](const Line& line) { Voyager(driver, launcher).TravelTo(line.Text(0)); });
}

void Voyager::Conquer(const std::string& level)
{
    // True while the attempt was launched from the result screen; the player is then not on the
    // map, and the preparations there must be skipped.
    bool replayed = false;
    for (int attempt = 1; attempt <= MostAttempts; ++attempt)
    {
        if (!replayed)
        {
            OpenBoxes();
            // Needed even after OpenBoxes, which moves no clock when it finds no sealed box.
            LetADayPass();
            TravelTo("Level " + level);
            BuyUpgrades();
            Tap("Hangar/Launch");
        }
        if (WonAndCollected(level, attempt))
            return;
        // A patient voyager never replays. A hurried one alternates: attempt 1 starts from the
        // map, 2 is a replay, 3 starts from the map again with new boxes and upgrades.
        replayed = _hurried && !replayed;
        Tap(replayed ? "Result/Replay" : "Result/Return");
    }
    throw std::runtime_error("level " + level + " was lost every time");
}

bool Voyager::PressOn(const std::string& level, double minutes)
{
    for (int attempt = 1; attempt <= MostAttempts; ++attempt)
    {
        TendBoxes();
        TravelTo("Level " + level);
        BuyUpgrades();
        _driver.Tap("Hangar/Launch");
        // The launch leads to a battle or to one of two dialogs, and waiting for the battle alone
        // would hang on a dialog.
        _driver.WaitUntil(
            [] {
                return BattlePlayer::FindBattle() || !FindShown("NotEnough/Close").empty() ||
                       !FindShown("BoxesFull/Accept").empty();
            },
            "the launch");
        // With the default of infinite minutes this shortage is an error at whatever time it
        // comes. Otherwise, once the minutes are over, the dialog and the hangar are closed first,
        // so that the player is left on the map.
        if (!FindShown("NotEnough/Close").empty())
        {
            if (_launcher.MinutesPlayed() < minutes)
                throw std::runtime_error(Utility::Format("level {0} waits for energy after {1:0.0} minutes of play",
                                                         level, _launcher.MinutesPlayed()));
            _driver.Tap("NotEnough/Close");
            _driver.Tap("Hangar/Back");
            return false;
        }
        if (!FindShown("BoxesFull/Accept").empty())
            _driver.Tap("BoxesFull/Accept");
        if (WonAndCollected(level, attempt))
            return true;
        _driver.Tap("Result/Return");
    }
    throw std::runtime_error("level " + level + " was lost every time");
}

void Voyager::TendBoxes()
{
    const auto open = FindBox(LBSlotState::Open);
    const auto sealed = FindSealedBox();
    // The tab is left alone if there is nothing to collect and nothing to start, which includes a
    // sealed box that must wait behind one already unlocking.
    if (!open && (!sealed || FindBox(LBSlotState::Opening)))
        return;
    _driver.Tap("BoxesTab");
    if (open)
    {
        _driver.Tap(Slot(*open));
        CollectRewards(_driver);
    }
    // The slots are read again, as collecting may have changed them. One box at most is started,
    // and only while no other is unlocking.
    if (const auto next = FindSealedBox(); next && !FindBox(LBSlotState::Opening))
    {
        _driver.Tap(Slot(*next));
        _driver.Tap("BoxDialog/Start");
        _driver.WaitFor(Slot(*next) + "/OpenNow");
    }
    _driver.Tap("MapTab");
}

void Voyager::TravelTo(const std::string& place)
{
    constexpr Engine::Vector2 Grip{8, 640};
    constexpr float Stride = 320;
    constexpr int MostStrides = 20;

    _driver.WaitFor(place);
    Settle(1);
    for (int stride = 0; stride < MostStrides; ++stride)
    {
        // Positive when the place lies above the grip, and the finger then drags downwards. If the
        // map follows the finger, a pin at -200 is 840 away, comes to 120 and then to 440, where
        // the 200 left is under a stride and the dragging stops.
        const float distance = Grip.y - ScreenPointOf(_driver.WaitFor(place)).y;
        if (std::abs(distance) < Stride)
            break;
        _driver.Press(Grip);
        _driver.MoveTo({Grip.x, Grip.y + std::copysign(Stride, distance)});
        _driver.Sleep(0.2f); // or it would fly on
        _driver.Release();
    }
    Tap(place);
}

void Voyager::OpenBoxes()
{
    if (!FindSealedBox())
        return;
    Tap("BoxesTab");
    while (const auto index = FindSealedBox())
    {
        // Kept for the whole round: once started, the box is no longer sealed, and FindSealedBox
        // would give another one or none.
        const std::string slot = Slot(*index);
        Tap(slot);
        Tap("BoxDialog/Start");
        _driver.WaitFor(slot + "/OpenNow");
        LetADayPass();
        // The cards catch up with the clock twice a second; until then the box still looks locked.
        _driver.WaitUntil([&] { return FindVisible(slot + "/OpenNow").empty(); }, "the box to open");
        Tap(slot);
        Collect();
    }
    Tap("MapTab");
}

void Voyager::BuyUpgrades()
{
    // The order is a priority: the left weapon goes as far as it can, then the right one, and the
    // ship comes last.
    UpgradeWeapon(1, "LeftSlot");
    UpgradeWeapon(2, "RightSlot");
    while (CanAfford(Fit()->Ship))
    {
        const auto before = Login::User;
        Tap("UpgradeShip");
        Settle(1);
        AwaitAnswer(before);
    }
}

void Voyager::UpgradeWeapon(std::size_t mount, const std::string& slot)
{
    // The fit is fetched again on each pass, because every purchase replaces the user it is read
    // from.
    while (CanAfford(Fit()->Weapons.at(mount).WeaponItem))
    {
        const auto before = Login::User;
        Tap(slot + "/Info");
        Tap("WeaponInfo/Upgrade");
        Settle(1);
        AwaitAnswer(before);
        Tap("WeaponInfo/Close");
    }
}

bool Voyager::Fight()
{
    _driver.WaitUntil([] { return BattlePlayer::FindBattle() != nullptr; }, "the battle");
    BattlePlayer(_driver).PlayToTheEnd();
    return Utility::Require(BattlePlayer::FindBattle(), "The battle").GameResult == GameResultType::Win;
}

bool Voyager::WonAndCollected(const std::string& level, int attempt)
{
    // A loss leaves the result screen open, for the caller to choose between replaying and
    // returning.
    if (!Fight())
        return false;
    std::cout << "Won level " << level << " at attempt " << attempt << std::endl;
    Tap("Result/Accept");
    Collect();
    return true;
}

void Voyager::LetADayPass()
{
    _launcher.Pass(Utility::TimeSpan::FromDays(1));
    Settle(1.5f);
}

void Voyager::Tap(const std::string& target)
{
    _driver.TapAt(_driver.Aim(target, _hurried));
}

// A hurried voyager looks again only once the server has answered.
void Voyager::AwaitAnswer(const std::shared_ptr<GameEngine::User>& before)
{
    // An answer is noticed by Login::User pointing to another object. The caller must take its
    // copy before the tap; holding it also keeps the old user alive, so the new one cannot turn up
    // at the same address.
    _driver.WaitUntil([&] { return Login::User != before; }, "the server's answer");
}

void Voyager::Settle(float seconds)
{
    if (!_hurried)
        _driver.Sleep(seconds);
}

void Voyager::Collect()
{
    if (_hurried)
        RushRewards(_driver);
    else
        CollectRewards(_driver);
}
}
