// The game's own server, started and waited for as the game does at its start.
#include "app/desktop/LocalServer.h"
#include "app/Environment.h"
#include "tools/drive/game/GameLauncher.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace Game
{
namespace
{
// A signal that the game handles, such as the one with which the desktop asks it to end, may come while it waits for
// its server to listen. The wait goes on: the server has not failed, and the game ends as it was asked to once it is
// up.
TEST(LocalServer, ASignalWhileItStartsIsNoFailureOfTheServer)
{
    const std::filesystem::path folder = Drive::MakeTemporaryFolder();
    Environment::Current().DataFolder = folder;
    const auto handled = std::signal(SIGUSR1, [](int) {});
    std::atomic<bool> waiting = true;
    std::jthread signaller([&, game = pthread_self()] {
        while (waiting)
        {
            pthread_kill(game, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    std::string address;
    EXPECT_NO_THROW(address = LocalServer::Address());
    waiting = false;
    signaller.join();
    std::signal(SIGUSR1, handled);
    EXPECT_THAT(address, testing::StartsWith("http://127.0.0.1:"));
    LocalServer::Stop();
    Environment::Current().DataFolder.clear();
    std::filesystem::remove_all(folder);
}
}
}
