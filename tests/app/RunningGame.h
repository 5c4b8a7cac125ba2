#pragma once

#include "app/GameTypes.h"
#include "app/session/AndroidLogin.h"
#include "app/session/IosLogin.h"
#include "app/session/Login.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/profile/User.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/Sight.h"
#include "utility/Log.h"

#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <mutex>
#include <regex>

namespace Game
{
// Every log line from its making to its end, with its level in front: "E ", "W " or "T ".
class LevelledLog
{
public:
    LevelledLog() { Utility::Log::LOGGERS.push_back(_sink); }
    LevelledLog(const LevelledLog&) = delete;
    ~LevelledLog() { std::erase(Utility::Log::LOGGERS, _sink); }

    std::vector<std::string> Lines() const
    {
        const std::lock_guard lock(_sink->Lock);
        return _sink->Lines;
    }

private:
    struct Sink : Utility::ILogger
    {
        void T(std::string_view message, const void*) override { Keep("T ", message); }
        void W(std::string_view message, const void*) override { Keep("W ", message); }
        void E(std::string_view message, const void*) override { Keep("E ", message); }
        void Keep(const char* level, std::string_view message)
        {
            const std::lock_guard lock(Lock);
            Lines.push_back(level + std::string(message));
        }

        mutable std::mutex Lock;
        std::vector<std::string> Lines;
    };

    std::shared_ptr<Sink> _sink = std::make_shared<Sink>();
};

// The whole game with its own server, in a temporary data folder.
class RunningGame : public testing::Test
{
protected:
    RunningGame() = default;
    // With a window off screen, for what needs one that can draw.
    explicit RunningGame(const Engine::Window::Options& window) : driver({}, window) {}
    // A device's sign-in service that a test gave the game goes with that test: the desktop has none.
    ~RunningGame() override
    {
        AndroidLogin::Service = nullptr;
        IosLogin::appleSignInManager = nullptr;
    }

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

    static bool IsShown(const std::string& target) { return !Drive::FindVisible(target).empty(); }
    // The texts on and below the first visible one of these, or "(hidden)" while none is.
    static std::string ShownText(const std::string& target)
    {
        const auto found = Drive::FindVisible(target);
        return found.empty() ? "(hidden)" : Drive::TextWithin(*found.front());
    }

    // The seconds that a countdown such as "Unlock 15m:00s" or "01h:00m" gives.
    static float SecondsIn(const std::string& text)
    {
        static const std::map<char, float> units{{'d', 86400}, {'h', 3600}, {'m', 60}, {'s', 1}};
        static const std::regex part(R"((\d+)([dhms]))");
        float seconds = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), part); it != std::sregex_iterator(); ++it)
            seconds += std::stof((*it)[1]) * units.at((*it)[2].str()[0]);
        return seconds;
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

    // Sets a currency of the signed-in player here on the client only, as the server's next answer would put it back.
    static void SetQuantity(const std::string& guid, int quantity)
    {
        const auto item = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>(guid);
        item->Dec(item->Quantity(), false);
        item->Inc(quantity, true);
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
