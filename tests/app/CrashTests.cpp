// The game killed as a crash or a power cut would kill it, and started again.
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

// Plays a script in a game of its own, and kills that game, its server left to end as it does when the game dies.
void PlayAndKill(const fs::path& script, const fs::path& dataFolder, std::chrono::milliseconds after)
{
    const pid_t game = fork();
    if (game == 0)
    {
        const int silent = open("/dev/null", O_WRONLY);
        dup2(silent, STDOUT_FILENO);
        dup2(silent, STDERR_FILENO);
        const std::string drive = Program("ionweave-drive");
        execl(drive.c_str(), drive.c_str(), script.c_str(), "--data-dir", dataFolder.c_str(), nullptr);
        _exit(127);
    }
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(after);
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_NE(WEXITSTATUS(status), 127) << "ionweave-drive did not start";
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
    const std::string levels = "conquer 1 2 3 4 5 6 6a 7 8\n";
    std::ofstream(signIn) << "launch\ntap Login/Guest\nwait-gone Loading/Logo\n" << levels;
    std::ofstream(goOn) << "launch\nwait-gone Loading/Logo\n" << levels;

    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 6; ++round)
    {
        const bool signedIn = fs::exists(DataFile("sessions/own/LoginDataKey"));
        PlayAndKill(signedIn ? goOn : signIn, folder, std::chrono::milliseconds(300 + random() % 1200));
    }

    launcher.Launch();
    WaitForTheMap();
    const std::string account = Login::Account()->Id.value();
    std::map<GameEngine::TransactionType, int> stored;
    for (const auto& row : Server::Store(DataFile("server")).Log().Find({account}))
        if (const auto end = std::dynamic_pointer_cast<GameEngine::TransactionEndEntry>(row.LogEntry()))
            stored[end->TransactionType] += end->IsSuccess;

    using enum GameEngine::TransactionType;
    const std::string events = Contents("analytics/engine.jsonl");
    EXPECT_GT(Count(events, "\"start_level\""), 0) << "no round lived long enough to start a level";
    EXPECT_LE(Count(events, "\"start_level\""), stored[StartLevel]);
    EXPECT_LE(Count(events, "\"complete_level\""), stored[CompleteLevel]);
    EXPECT_LE(Count(events, "\"lb_get_reward\""), stored[LB_OpenFree] + stored[LB_OpenCrystals]);
    EXPECT_LE(Count(events, "\"purchase_with_coins\""), stored[SHOP_UpgradeItem] + stored[SHOP_BuyShopItemV2]);
}
}
