#pragma once

#include "app/services/AdNetwork.h"
#include "app/services/AdsManager.h"
#include "tests/app/RunningGame.h"
#include "tools/drive/game/GameLauncher.h"
#include "tools/drive/game/Wins.h"

#include <memory>
#include <stdexcept>

namespace Game
{
// A phone's ad network, whose player closes every video before its end; or which, given a reason, fails to show any.
struct ClosedEarly : IAdNetwork, std::enable_shared_from_this<ClosedEarly>
{
    struct Ad : IRewardedAd
    {
        Ad(std::shared_ptr<ClosedEarly> network, std::function<void(AdEvent)> report)
            : Network(std::move(network)), Report(std::move(report))
        {
        }

        void Load() override { Report({AdEvent::Kind::Loaded}); }
        void Show() override
        {
            if (!Network->ShowThrows.empty())
                throw std::runtime_error(Network->ShowThrows);
            if (!Network->ShowError.empty())
                return Report({AdEvent::Kind::FailedToShow, Network->ShowError});
            Report({AdEvent::Kind::Opening});
            Report({AdEvent::Kind::Closed});
        }
        void Destroy() override {}

        std::shared_ptr<ClosedEarly> Network;
        std::function<void(AdEvent)> Report;
    };

    void Initialize(std::function<void()> completed) override { completed(); }
    std::unique_ptr<IRewardedAd> CreateAd(const std::string&, std::function<void(AdEvent)> report) override
    {
        return std::make_unique<Ad>(shared_from_this(), std::move(report));
    }

    std::string ShowError;
    // Given a reason, the player itself breaks down instead.
    std::string ShowThrows;
};

// From the next launch the game runs on a phone with that network, until the returned handle goes.
inline std::shared_ptr<void> OnAPhoneWhoseVideosCloseEarly(Drive::GameLauncher& launcher)
{
    AdsManager::Network = std::make_shared<ClosedEarly>();
    AdsManager::_COMPLETLY_DISABLE_ADS = false;
    launcher.Environment.Platform = RuntimePlatform::Android;
    return {nullptr, [](void*) {
                AdsManager::Network = nullptr;
                AdsManager::_COMPLETLY_DISABLE_ADS = true;
            }};
}

// A player past the third level, on such a phone, back on the map after a relaunch: the shop's video cards are open.
class VideosCloseEarly : public RunningGame
{
protected:
    void SetUp() override
    {
        phone = OnAPhoneWhoseVideosCloseEarly(launcher);
        SignIn();
        for (const char* level : {"lane-1", "lane-2", "lane-3"})
            Drive::Win(driver, level);
        launcher.Relaunch();
        WaitForTheMap();
    }

    std::shared_ptr<void> phone;
};
}
