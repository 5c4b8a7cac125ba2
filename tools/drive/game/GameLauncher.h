#pragma once

#include "app/GameRun.h"
#include "utility/time/DateTime.h"

#include <optional>

namespace Drive
{
class Driver;
struct Line;

// A new, empty one, which the caller removes.
std::filesystem::path MakeTemporaryFolder();

// Runs the whole game under a driver, against a real server, with the clocks of both on the driver's virtual time.
class GameLauncher
{
public:
    // Adds the commands launch, relaunch, quit, kill-server, collect-rewards, rush-rewards, pass, grant, win and
    // create-account. Without a data folder it makes a temporary one; without a server the game starts its own, whose
    // loot and offers follow from `serverSeed`.
    explicit GameLauncher(Driver& driver, std::filesystem::path dataFolder = {}, std::string server = {},
                          int serverSeed = 1);
    ~GameLauncher();

    // May be changed until the launch.
    Game::Environment Environment;
    // Off, a new player finds the whole game open, which is what most scripts want.
    bool WithTutorial = false;
    // Off, the map is not covered by the greeting after each start.
    bool WithWelcome = false;

    void Launch();
    // As if the game and its server had been closed and started again.
    void Relaunch();
    // As if the player had closed the window: the game's last frame, then its end. A launch starts it again.
    void Quit(Driver& driver);
    // Moves the clocks without running frames.
    void Pass(Utility::TimeSpan time);
    // The game time since the first launch, passes of the clock included.
    double MinutesPlayed() const;
    void CreateAccount(const std::string& email, const std::string& password, const std::string& userName);

private:
    void ReadLaunchOptions(const Line& line);
    std::filesystem::path ClockFile() const { return Environment.DataFolder / "clock"; }
    void TellServerTheTime();

    bool _isTemporary;
    Utility::DateTime _toldTime;
    std::optional<Utility::DateTime> _firstLaunch;
    std::optional<Game::GameRun> _game;
};
}
