#pragma once

#include "app/services/Metrics.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "model/meta/profile/User.h"
#include "screens/map/MapPanel.h"
#include "screens/map/nodes/SupportPlace.h"
#include "tests/app/RunningGame.h"
#include "tools/drive/game/Wins.h"
#include "tutorial/TutorialManager.h"
#include "utility/text/Format.h"

namespace Game
{
// A new player on the map of the first episode.
class MapOnScreen : public RunningGame
{
protected:
    void SetUp() override
    {
        SignIn();
        driver.Sleep(0.5f);
    }

    static MapPanel& Map() { return *Engine::Assets::Load<MapPanelRef>("refs/map").Panel(); }
    static TutorialManager& Tutorial() { return *TutorialManager::Instance; }
    static GameEngine::Inventory& Inventory() { return Login::User->Inventory; }
    static GameEngine::NodeGuid Lane(int level) { return {"episodes/shattered-lane", LaneGuid(level)}; }
    static std::string LaneGuid(int level) { return Utility::Format("lane-{0}", level); }

    void WinLevels(int first, int last)
    {
        for (int level = first; level <= last; ++level)
            Drive::Win(driver, LaneGuid(level));
    }

    // Wins each level that holds one of the chest's keys. Every win brings back a profile that rewrites the list
    // of keys, so it is walked from a copy.
    void WinTheKeyLevels(const SupportPlace& chest)
    {
        const std::vector<GameEngine::LevelKey> keys = chest.Info().SupportPlaceProgress->LevelKeys;
        for (const GameEngine::LevelKey& key : keys)
            Drive::Win(driver, key.LevelNodeGuid);
    }

    void Rebuild()
    {
        Await(Map().SetVisible(true));
        driver.Sleep(0.1f);
    }

    // The names of the analytics events that are sent from now on.
    const std::vector<std::string>& SentEvents()
    {
        struct Names : Metrics::IEventLogger
        {
            void Init(const std::string&) override {}
            void SendEvent(const std::string& eventName, const Metrics::Values&) override { Sent.push_back(eventName); }
            std::vector<std::string> Sent;
        };
        const auto names = std::make_shared<Names>();
        Metrics::Instance->_eventLoggers.push_back(names);
        return names->Sent;
    }

    // Taps the reward screen on, a little at a time and collecting whatever asks for it, until its Continue has gone.
    void TapThroughTheRewards()
    {
        for (int tap = 0; tap < 12 && IsShown("Reward/Continue"); ++tap)
        {
            driver.TapAt({360, 1250});
            driver.Sleep(0.3f);
            if (IsShown("Reward/Collect"))
                driver.Tap("Reward/Collect");
        }
    }

    // Starts the box in that slot of the boxes screen and lets its time run out, so that it waits to be opened.
    void StartBoxAndWaitItOut(int slot)
    {
        const std::string name = Utility::Format("Slot[{0}]", slot);
        driver.Tap(name);
        driver.Tap("BoxDialog/Start");
        driver.WaitFor(name + "/OpenNow");
        launcher.Pass(Utility::TimeSpan::FromSeconds(200));
        driver.Sleep(0.6f);
    }

    // Two fingers, each pressed on its own point beforehand, lift in one frame: the one on the first point first.
    void LiftTogether(Engine::Vector2 first, Engine::Vector2 second)
    {
        using Kind = Engine::InputEvent::Kind;
        Engine::Input::Push({Kind::TouchDown, first, 0});
        Engine::Input::Push({Kind::TouchDown, second, 1});
        driver.Step();
        Engine::Input::Push({Kind::TouchUp, first, 0});
        Engine::Input::Push({Kind::TouchUp, second, 1});
        driver.Step();
    }

    // The height of a view above the middle of the screen.
    float HeightOf(const std::string& target) { return driver.WaitFor(target).Position().y; }
};
}
