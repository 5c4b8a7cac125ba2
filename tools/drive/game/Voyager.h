#pragma once

#include <string>

namespace Drive
{
class Driver;
class GameLauncher;

// Makes its way through the campaign by real input. Before each battle it opens its boxes and buys whatever upgrades it
// can pay for, and it tries a level again when it loses. It lets the clock run on rather than wait for anything.
class Voyager
{
public:
    Voyager(Driver& driver, GameLauncher& launcher) : _driver(driver), _launcher(launcher) {}

    // conquer, travel-to.
    static void AddCommands(Driver& driver, GameLauncher& launcher);

    // From the map and back to it. The level is named by the number on its pin.
    void Conquer(const std::string& level);
    // Drags the map until that pin, chest or gate is well on the screen, and taps it.
    void TravelTo(const std::string& place);

private:
    void OpenBoxes();
    void BuyUpgrades();
    void UpgradeWeapon(std::size_t mount, const std::string& slot);
    // True for a win.
    bool Fight();
    void LetADayPass();

    Driver& _driver;
    GameLauncher& _launcher;
};
}
