#pragma once

#include "app/GameTypes.h"
#include "app/session/Login.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/Sight.h"

#include <fstream>
#include <gmock/gmock.h>

namespace Game
{
// The whole game with its own server, in a temporary data folder.
class RunningGame : public testing::Test
{
protected:
    void SignIn()
    {
        launcher.Launch();
        driver.Tap("Login/Guest");
        WaitForTheMap();
    }

    void WaitForTheMap()
    {
        driver.Step();
        driver.WaitFor("Loading/Logo");
        driver.WaitUntil([] { return Drive::FindVisible("Loading/Logo").empty(); }, "the end of the loading screen");
    }

    // Waits for the fatal dialog, and gives its message.
    std::string FatalMessage()
    {
        driver.WaitFor("text:Critical Error");
        return Drive::TextWithin(driver.WaitFor("Message/Description"));
    }

    template <class T>
    T Await(Engine::Task<T> task)
    {
        driver.WaitUntil([&] { return task.IsDone(); }, "a task");
        return task.Result();
    }

    std::filesystem::path DataFile(const std::string& name) const { return launcher.Environment.DataFolder / name; }

    std::string Contents(const std::string& name) const
    {
        std::ifstream file(DataFile(name));
        return {std::istreambuf_iterator<char>(file), {}};
    }

    Drive::Driver driver;
    Drive::GameLauncher launcher{driver};
};
}
