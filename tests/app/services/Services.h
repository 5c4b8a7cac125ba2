#pragma once

#include "app/desktop/DesktopNotifications.h"
#include "app/Environment.h"
#include "app/services/AdNetwork.h"
#include "app/services/AdsManager.h"
#include "app/services/Metrics.h"
#include "app/services/Notifications.h"
#include "engine/audio/Mixer.h"
#include "tests/app/RunningGame.h"
#include "utility/text/Format.h"

#include <gmock/gmock.h>

namespace Game
{
// What the game reports, one line an event ("name key=value ..."), kept in the order sent.
struct EventList : Metrics::IEventLogger
{
    void Init(const std::string&) override {}

    void SendEvent(const std::string& eventName, const Metrics::Values& eventValues) override
    {
        Lines.push_back(eventName);
        for (const auto& [key, value] : eventValues)
            Lines.back() += " " + key + "=" + value;
    }

    void GameStarted(const std::string& levelId) override { Plays.push_back("started " + levelId); }
    void GameFinished(bool levelComplete, float score, const std::string& levelId) override
    {
        Plays.push_back(Utility::Format("finished {0} {1} {2}", levelComplete, score, levelId));
    }

    std::vector<std::string> Lines;
    // The publisher's own record of play.
    std::vector<std::string> Plays;
};

// Its ads load at once, and when shown report what the test has laid down. They keep it alive, as the game destroys
// them only when its run ends.
struct ScriptedAdNetwork : IAdNetwork, std::enable_shared_from_this<ScriptedAdNetwork>
{
    struct Ad : IRewardedAd
    {
        Ad(std::shared_ptr<ScriptedAdNetwork> network, std::function<void(AdEvent)> report)
            : Network(std::move(network)), Report(report)
        {
        }

        void Load() override
        {
            if (Network->Loads)
                Report({AdEvent::Kind::Loaded});
            else if (!Network->LoadError.empty())
                Report({AdEvent::Kind::FailedToLoad, Network->LoadError});
        }
        void Show() override
        {
            Network->Shown = Report;
            std::ranges::for_each(Network->WhenShown, Report);
        }
        void Destroy() override
        {
            --Network->Alive;
            if (Network->DestroyFails)
                throw std::runtime_error("already gone");
        }

        std::shared_ptr<ScriptedAdNetwork> Network;
        std::function<void(AdEvent)> Report;
    };

    void Initialize(std::function<void()> completed) override { completed(); }

    std::unique_ptr<IRewardedAd> CreateAd(const std::string&, std::function<void(AdEvent)> report) override
    {
        ++Alive;
        return std::make_unique<Ad>(shared_from_this(), report);
    }

    std::vector<AdEvent> WhenShown;
    // Of the ad shown last, for what it reports later.
    std::function<void(AdEvent)> Shown;
    int Alive = 0;
    bool DestroyFails = false;
    bool Loads = true;
    // Reported by a load that fails; none keeps the load waiting.
    std::string LoadError;
};

// A video that has opened and not yet closed, and what it plays on.
struct VideoOnScreen
{
    std::shared_ptr<ScriptedAdNetwork> network;
    std::shared_ptr<void> phone;
    Engine::Task<GameEngine::Result> show;
};

// The running game with its services.
class Services : public RunningGame
{
protected:
    // Plays the phone's port with a scripted ad network. The port lasts as long as the process, so the guard puts the
    // desktop back for the tests after this one.
    std::shared_ptr<void> OnThePhoneWith(const std::shared_ptr<ScriptedAdNetwork>& network)
    {
        AdsManager::Network = network;
        AdsManager::_COMPLETLY_DISABLE_ADS = false;
        launcher.Environment.Platform = RuntimePlatform::Android;
        return {nullptr, [](void*) {
                    AdsManager::Network = nullptr;
                    AdsManager::_COMPLETLY_DISABLE_ADS = true;
                }};
    }

    // A signed-in player half a second into a video.
    VideoOnScreen StartAVideo()
    {
        auto network = std::make_shared<ScriptedAdNetwork>();
        auto phone = OnThePhoneWith(network);
        SignIn();
        network->WhenShown = {{AdEvent::Kind::Opening}};
        VideoOnScreen video{std::move(network), std::move(phone), AdsManager::TryShowVideoAdAsync()};
        driver.Sleep(0.5f);
        return video;
    }

    // The loudest sample of the next stretch of the mix.
    float Listen(float seconds)
    {
        float peak = 0;
        for (float left = seconds; left > 0; left -= Drive::Driver::FrameTime)
        {
            driver.Step();
            for (const float sample : Engine::Mixer::Instance().Capture(Drive::Driver::FrameTime))
                peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    // The reminders' switch outlives the run, and a new player finds it on: the guard puts it back on while the game
    // still runs.
    static std::shared_ptr<void> SwitchBackOnAfterwards()
    {
        return {nullptr, [](void*) {
                    if (Notifications::Instance)
                        Notifications::SetEnabled(true);
                }};
    }

    static std::vector<std::string> ReminderIcons()
    {
        std::vector<std::string> icons;
        for (const auto& reminder : dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending())
            icons.push_back(reminder.LargeIcon);
        return icons;
    }
};
}
