// The game's own server, started and waited for as the game does at its start.
#include "app/desktop/LocalServer.h"
#include "app/Environment.h"
#include "tools/drive/game/GameLauncher.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <thread>
#include <unistd.h>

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

// The server that this process started, and what its status in /proc says after the name given.
std::string StatusOfServer(const std::string& name)
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream children(task.path() / "children");
        for (std::string child; children >> child;)
        {
            std::ifstream status("/proc/" + child + "/status");
            std::string line, value;
            bool isServer = false;
            while (std::getline(status, line))
            {
                isServer |= line == "Name:\tionweave-server";
                if (line.starts_with(name + ":"))
                    value = line.substr(name.size() + 2);
            }
            if (isServer)
                return value;
        }
    }
    return "no server";
}

// Ctrl-C in the terminal that the game was started from is the game's, which sends its last save and then ends its
// server; Ctrl-Z stops the game alone, and its server goes on waiting for it. So the server is out of the terminal's
// job; and as such, with the terminal's "tostop" set, it was stopped at its first line of log, and the game waited for
// its answers for ever.
TEST(LocalServer, ItIsOutOfTheTerminalsJobAndMayStillWriteToIt)
{
    const std::filesystem::path folder = Drive::MakeTemporaryFolder();
    Environment::Current().DataFolder = folder;
    LocalServer::Address();
    const std::string group = StatusOfServer("NSpgid");
    const std::string ignored = StatusOfServer("SigIgn");
    LocalServer::Stop();
    Environment::Current().DataFolder.clear();
    std::filesystem::remove_all(folder);

    EXPECT_NE(group, std::to_string(getpgrp()));
    ASSERT_EQ(ignored.size(), 16u) << ignored;
    EXPECT_TRUE(std::stoull(ignored, nullptr, 16) >> (SIGTTOU - 1) & 1) << ignored;
}
}
}
