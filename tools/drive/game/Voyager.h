#pragma once

#include <limits>
#include <memory>
#include <string>

namespace GameEngine
{
class User;
}

namespace Drive
{
class Driver;
class GameLauncher;

// Makes its way through the campaign by real input. Before each battle it opens its boxes and buys whatever upgrades it
// can pay for, and it tries a level again when it loses. It lets the clock run on rather than wait for anything.
class Voyager
{
public:
    // A hurried voyager taps everything the moment it takes a tap, waits for nothing to settle, and tries a lost level
    // again at once every other time.
    Voyager(Driver& driver, GameLauncher& launcher, bool hurried = false)
        : _driver(driver), _launcher(launcher), _hurried(hurried)
    {
    }

    // conquer, rush, press-on, press-on-until, travel-to.
    static void AddCommands(Driver& driver, GameLauncher& launcher);

    // From the map and back to it. The level is named by the number on its pin.
    void Conquer(const std::string& level);
    // As Conquer, but for a player who waits for nothing: the clock runs only with the play, and a box is started
    // whenever none is unlocking and opened once its time is up. A launch that wants more energy than there is fails
    // within the minutes given, and after them ends the play: false.
    bool PressOn(const std::string& level, double minutes = std::numeric_limits<double>::infinity());
    // Drags the map until that pin, chest or gate is well on the screen, and taps it.
    void TravelTo(const std::string& place);

private:
    void OpenBoxes();
    void TendBoxes();
    void BuyUpgrades();
    void UpgradeWeapon(std::size_t mount, const std::string& slot);
    // True for a win.
    bool Fight();
    // After a battle: a win is accepted and its rewards collected.
    bool WonAndCollected(const std::string& level, int attempt);
    void LetADayPass();
    void Tap(const std::string& target);
    void Settle(float seconds);
    void AwaitAnswer(const std::shared_ptr<GameEngine::User>& before);
    void Collect();

    Driver& _driver;
    GameLauncher& _launcher;
    bool _hurried;
};
}
