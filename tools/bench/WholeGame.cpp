// The game as a player meets it: how soon it shows something, how soon it can be played, its worst hitch on the way
// through a level, and the memory that it takes.
#include "app/Bootstrap.h"
#include "app/BootstrapLogger.h"
#include "engine/audio/Mixer.h"
#include "tools/bench/Benchmark.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/BattlePlayer.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/game/Rewards.h"
#include "utility/random/Generator.h"

#include <GLES3/gl3.h>
#include <sys/resource.h>

namespace Bench
{
namespace
{
using Clock = std::chrono::steady_clock;

const Engine::Window::Options SmallWindow{.Mode = Engine::Window::Mode::Offscreen, .Size = {540, 960}};
constexpr double KilobytesPerMegabyte = 1024;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double PeakMegabytes(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / KilobytesPerMegabyte;
}

// It runs on virtual time, so the pauses that the designer put in cost next to nothing. Its sounds go to a device
// that nobody hears, so that what they hold in memory is counted as a player's game would hold it. The device starts
// opening before the window, as the game's own does.
struct RunningGame
{
    explicit RunningGame(const std::filesystem::path& dataFolder = {}) : Launcher(Driver, dataFolder)
    {
        Utility::Seeds::Fix(1);
        // The console is for the figures. The driver still fails on a logged error.
        Game::Bootstrap::SetUp();
        std::erase_if(Utility::Log::LOGGERS,
                      [](const auto& logger) { return dynamic_cast<Game::BootstrapLogger*>(logger.get()); });
        Launcher.Launch();
    }

    void Draw()
    {
        Driver.Drawer().Draw();
        Driver.Drawer().WaitUntilDrawn();
    }

    void WaitForTheMap() { Driver.Aim("Level 1"); }

    void SignIn()
    {
        Driver.Tap("Login/Guest");
        WaitForTheMap();
    }

    bool StartedSound = Engine::Mixer::Instance().OpenCapture(false);
    Drive::Driver Driver{{}, SmallWindow};
    Drive::GameLauncher Launcher;
};

void MeasureBareWindow()
{
    const auto start = Clock::now();
    const Engine::Window window(SmallWindow);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    Report("bare_window_ms", MillisecondsSince(start), "ms");
}

void MeasureReturningPlayer()
{
    const std::filesystem::path dataFolder = Drive::MakeTemporaryFolder();
    RunApart([&] { RunningGame(dataFolder).SignIn(); });
    {
        const auto start = Clock::now();
        RunningGame game(dataFolder);
        game.Driver.Step();
        game.Draw();
        Report("first_frame_ms", MillisecondsSince(start), "ms");
        game.WaitForTheMap();
        game.Draw();
        Report("map_ready_ms", MillisecondsSince(start), "ms");
    }
    std::filesystem::remove_all(dataFolder);
}

// From the map through the hangar, the battle and its rewards back to the map, drawing every frame.
double WorstFrameOfALevel()
{
    RunningGame game;
    game.SignIn();
    game.Draw();

    double worst = 0;
    Clock::time_point start;
    game.Driver.Stepping.Subscribe([&](float) { start = Clock::now(); });
    game.Driver.Stepped.Subscribe([&] {
        game.Draw();
        worst = std::max(worst, MillisecondsSince(start));
    });

    game.Driver.Tap("Level 1");
    game.Driver.Tap("Hangar/Launch");
    game.Driver.WaitUntil([] { return Drive::BattlePlayer::FindBattle() != nullptr; }, "the battle");
    Drive::BattlePlayer(game.Driver).PlayToTheEnd();
    game.Driver.Tap("Result/Accept");
    game.Driver.WaitFor("Reward/Card");
    // One card for each line of the reward: the coins, then the ship's blueprints.
    Drive::CollectRewards(game.Driver);
    game.WaitForTheMap();
    return worst;
}

void MeasureLevel()
{
    Report("worst_frame_ms", WorstFrameOfALevel(), "ms");
    // The server has ended by now, so it counts as a child.
    Report("peak_memory_mb", PeakMegabytes(RUSAGE_SELF) + PeakMegabytes(RUSAGE_CHILDREN), "MB");
}

const Benchmark BareWindow({"bare_window_ms"}, MeasureBareWindow);
const Benchmark ReturningPlayer({"first_frame_ms", "map_ready_ms"}, MeasureReturningPlayer);
const Benchmark Level({"worst_frame_ms", "peak_memory_mb"}, MeasureLevel);
}
}
