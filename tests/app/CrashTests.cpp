// The game killed as a crash kills it, and started again.
#include "server/store/Store.h"
#include "tests/app/Program.h"
#include "tests/app/RunningGame.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

namespace Game
{
namespace
{
namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// Plays a script in a game of its own, and kills that game unless it is over by then. Its server is left to end as
// it does when the game dies. Gives the time that the game had.
Clock::duration PlayAndKill(const fs::path& script, const fs::path& dataFolder, Clock::duration after)
{
    const Clock::time_point start = Clock::now();
    const pid_t game = fork();
    if (game == 0)
    {
        const int silent = open("/dev/null", O_WRONLY);
        const int log = open((dataFolder / "drive.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(silent, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        const std::string drive = Program("ionweave-drive");
        execl(drive.c_str(), drive.c_str(), script.c_str(), "--data-dir", dataFolder.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    while (waitpid(game, &status, WNOHANG) == 0)
        if (Clock::now() - start < after)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
            kill(game, SIGKILL);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << script << " failed:\n"
                                                                << std::ifstream(dataFolder / "drive.log").rdbuf();
    return Clock::now() - start;
}

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
}

using Crash = RunningGame;

// The game writes an event of each action only once the server has answered it. So each event is an answer that the
// player saw, and the next launch must find the action in the server's log, which it keeps with the profile.
TEST_F(Crash, AGameKilledAtRandomMomentsFindsEveryAnsweredActionAtItsNextLaunch)
{
    const fs::path folder = launcher.Environment.DataFolder;
    const fs::path signIn = folder / "sign-in.play", goOn = folder / "go-on.play";
    const std::string levels = "conquer 1 2 3 4\n";
    std::ofstream(signIn) << "launch\ntap Login/Guest\nwait-gone Loading/Logo\n" << levels;
    std::ofstream(goOn) << "launch\nwait Loading/Logo\nwait-gone Loading/Logo\n" << levels;

    // The first game plays to its end, and shows how long the others could live.
    const auto whole = PlayAndKill(signIn, folder, std::chrono::minutes(10));
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 6; ++round)
        PlayAndKill(
            goOn, folder,
            std::chrono::duration_cast<Clock::duration>(whole * std::uniform_real_distribution(0.1, 1.0)(random)));

    launcher.Launch();
    WaitForTheMap();
    const std::string account = Login::Account()->Id.value();
    std::map<GameEngine::TransactionType, int> stored;
    for (const auto& row : Server::Store(DataFile("server")).Log().Find({account}))
        if (const auto end = std::dynamic_pointer_cast<GameEngine::TransactionEndEntry>(row.LogEntry()))
            stored[end->TransactionType] += end->IsSuccess;

    using enum GameEngine::TransactionType;
    const std::string events = Contents("analytics/engine.jsonl");
    EXPECT_GT(Count(events, "\"start_level\""), 0) << "the games played no level";
    EXPECT_LE(Count(events, "\"start_level\""), stored[StartLevel]);
    EXPECT_LE(Count(events, "\"complete_level\""), stored[CompleteLevel]);
    EXPECT_LE(Count(events, "\"lb_get_reward\""), stored[LB_OpenFree] + stored[LB_OpenCrystals]);
    EXPECT_LE(Count(events, "\"purchase_with_coins\""), stored[SHOP_UpgradeItem] + stored[SHOP_BuyShopItemV2]);
}
}
