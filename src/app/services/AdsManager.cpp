#include "app/services/AdsManager.h"

#include "app/Environment.h"
#include "app/services/AdAwaiter.h"
#include "app/session/Login.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
using GameEngine::Result;

namespace
{
using Ad = std::shared_ptr<AdAwaiter>;

constexpr std::size_t VideoPoolSize = 3;
constexpr float SecondsToLoad = 5;

bool isInited = false;
bool isAvailable = false;
bool isRuning = false;
AdsManager::Ids activeIds;
std::vector<Ad> loadingVideoAds;
std::vector<Ad> loadedVideoAds;
Ad shownAd;
std::string lastErrorMessage;
Engine::AssetRef<GenericPanelRef> fadePanel;

void PreloadAd();

// Each ad that has loaded asks for the next, until the pool is full. One that fails is not replaced.
void OnAdEvent(const Ad& ad, const AdEvent& event)
{
    if (event.Type == AdEvent::Kind::Loaded && std::erase(loadingVideoAds, ad))
    {
        loadedVideoAds.push_back(ad);
        PreloadAd();
    }
    else if (event.Type == AdEvent::Kind::FailedToLoad && std::erase(loadingVideoAds, ad))
        lastErrorMessage = event.Error;
}

void PreloadAd()
{
    if (!isAvailable || loadingVideoAds.size() + loadedVideoAds.size() >= VideoPoolSize)
        return;
    const Ad ad = AdAwaiter::Create(*AdsManager::Network, activeIds.GetVideoId(), OnAdEvent);
    loadingVideoAds.push_back(ad);
    ad->Load();
}

void DestroyShownAd()
{
    if (const Ad ad = std::exchange(shownAd, nullptr))
        ad->Destroy();
}

void EmptyPool()
{
    for (std::vector<Ad>* ads : {&loadingVideoAds, &loadedVideoAds})
        for (const Ad& ad : std::exchange(*ads, {}))
            ad->Destroy();
    DestroyShownAd();
}

// Null when every load has failed.
Engine::Task<Ad> GetAdAsync(Engine::CancellationToken ct)
{
    if (loadingVideoAds.empty() && loadedVideoAds.empty())
        PreloadAd();
    Engine::CancellationSource patience({ct});
    Engine::Delay(SecondsToLoad).Then([patience]() mutable { patience.Cancel(); });
    co_await Engine::WaitUntil([] { return loadingVideoAds.empty() || !loadedVideoAds.empty(); }, patience.Token());
    if (loadedVideoAds.empty())
        co_return nullptr;
    const Ad ad = loadedVideoAds.front();
    std::erase(loadedVideoAds, ad);
    co_return ad;
}

Engine::Task<Result> ShowVideo(Engine::CancellationToken ct)
{
    shownAd = co_await GetAdAsync(ct);
    if (!shownAd)
        co_return Result::GetError("Ad failed to load: " + lastErrorMessage);
    const Result result = co_await shownAd->WaitAsync(ct);
    DestroyShownAd();
    if (result.Type != GameEngine::ResultType::Error)
        PreloadAd();
    co_return result;
}

void SetRunning(bool running)
{
    isRuning = running;
    Utility::Require(fadePanel->GetPanel<BasePanel>(), "The fade panel").SetVisible(running, {}, false);
}
}

std::string AdsManager::Ids::GetVideoId() const
{
    const auto* settings = Login::AccountSettings();
    const bool isTest =
        OnlyTestAds || VideoId.empty() || Environment::Current().DebugBuild || !settings || settings->IsTestAds;
    return isTest ? TestVideoId : VideoId;
}

void AdsManager::Init(Engine::AssetRef<GenericPanelRef> fadePanelRef)
{
    fadePanel = fadePanelRef;
    EmptyPool();
    isRuning = false;
    lastErrorMessage.clear();
    if (std::exchange(isInited, true))
        return PreloadAd();

    const RuntimePlatform platform = Environment::Current().Platform;
    if (platform == RuntimePlatform::Linux || !Network)
        return;
    activeIds = platform == RuntimePlatform::Android ? Android : Ios;
    Network->Initialize([] {
        Engine::Scheduler::Post([] {
            isAvailable = true;
            PreloadAd();
        });
    });
}

Engine::Task<Result> AdsManager::TryShowVideoAdAsync(Engine::CancellationToken ct)
{
    if (CompletlyDisableAds)
        co_return Result::GetSucceded();
    if (isRuning)
        co_return Result::GetError("Dublicate execution");
    if (!isAvailable)
        co_return Result::GetError("Not available on this platform");

    SetRunning(true);
    const Engine::Task<Result> show = ShowVideo(ct);
    show.Then([] {
        DestroyShownAd();
        SetRunning(false);
    });
    co_return co_await show;
}
}
