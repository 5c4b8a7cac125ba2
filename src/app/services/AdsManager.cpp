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
constexpr float SecondsToLoad = 5;
}

// Each ad that has loaded asks for the next, until the pool is full. One that fails is not replaced.
void AdsManager::OnAdEvent(const Ad& ad, const AdEvent& event)
{
    if (event.Type == AdEvent::Kind::Loaded && std::erase(_loadingVideoAds, ad))
    {
        _loadedVideoAds.push_back(ad);
        PreloadAd();
    }
    else if (event.Type == AdEvent::Kind::FailedToLoad && std::erase(_loadingVideoAds, ad))
        _lastErrorMessage = event.Error;
}

IRewardedAd* AdsManager::PreloadAd()
{
    if (!_isAvailable || _activeVideoAds() >= _videoPoolSize)
        return nullptr;
    const Ad ad = AdAwaiter::Create(*Network, _activeIds.GetVideoId(), OnAdEvent);
    _loadingVideoAds.push_back(ad);
    ad->Load();
    return ad->RewardedAd();
}

void AdsManager::DestroyShownAd()
{
    if (const Ad ad = std::exchange(_shownAd, nullptr))
        ad->Destroy();
}

void AdsManager::DestroyShownAd(const Ad& ad)
{
    ad->Destroy();
    if (_shownAd == ad)
        _shownAd = nullptr;
}

// The ad on screen is not in the pool: its show goes on, and destroys it when it ends.
void AdsManager::EmptyPool()
{
    for (std::vector<Ad>* ads : {&_loadingVideoAds, &_loadedVideoAds})
        for (const Ad& ad : std::exchange(*ads, {}))
            ad->Destroy();
}

Engine::Task<AdsManager::Ad> AdsManager::GetAdAsync(Engine::CancellationToken ct)
{
    if (_activeVideoAds() == 0)
        PreloadAd();
    Engine::CancellationSource patience({ct});
    Engine::Delay(SecondsToLoad).Then([patience]() mutable { patience.Cancel(); });
    co_await Engine::WaitUntil([] { return _loadingVideoAds.empty() || !_loadedVideoAds.empty(); }, patience.Token());
    if (_loadedVideoAds.empty())
        co_return nullptr;
    const Ad ad = _loadedVideoAds.front();
    std::erase(_loadedVideoAds, ad);
    co_return ad;
}

Engine::Task<Result> AdsManager::ShowVideo(Engine::CancellationToken ct)
{
    const Ad ad = co_await GetAdAsync(ct);
    if (!ad)
        co_return Result::GetError("Ad failed to load: " + _lastErrorMessage);
    // A restart may start another show before this one ends, so each destroys its own ad. It does so however the
    // show ends: a scene that unloads ends this routine where it waits, and only the guard's destructor runs then.
    _shownAd = ad;
    struct DestroyWhenDone
    {
        Ad Shown;
        ~DestroyWhenDone() { DestroyShownAd(Shown); }
    };
    Result result;
    {
        const DestroyWhenDone guard{ad};
        result = co_await ad->WaitAsync(ct);
    }
    if (result.Type != GameEngine::ResultType::Error)
        PreloadAd();
    co_return result;
}

void AdsManager::FadeIn()
{
    _fadePanel->Value->SetVisible(true);
}

void AdsManager::FadeOut()
{
    _fadePanel->Value->SetVisible(false);
}

std::string AdsManager::Ids::GetVideoId() const
{
    const auto* settings = Login::AccountSettings();
    const bool isTest =
        _ONLY_TEST_ADS || _videoId.empty() || Environment::Current().DebugBuild || !settings || settings->IsTestAds;
    return isTest ? _testVideoId : _videoId;
}

void AdsManager::Init(Engine::AssetRef<GenericPanelRef> fadePanel)
{
    _fadePanel = fadePanel;
    EmptyPool();
    _isRuning = false;
    _lastErrorMessage.clear();
    if (std::exchange(_isInited, true))
    {
        PreloadAd();
        return;
    }

    const RuntimePlatform platform = Environment::Current().Platform;
    if (platform == RuntimePlatform::Linux || !Network)
        return;
    _activeIds = platform == RuntimePlatform::Android ? _ANDROID : _IOS;
    Network->Initialize([] {
        Engine::Scheduler::Post([] {
            _isAvailable = true;
            PreloadAd();
        });
    });
}

void AdsManager::Reset()
{
    EmptyPool();
    DestroyShownAd();
    _isInited = _isAvailable = _isRuning = false;
    _activeIds = {};
    _lastErrorMessage.clear();
    _fadePanel = {};
}

Engine::Task<Result> AdsManager::TryShowVideoAdAsync(Engine::CancellationToken ct)
{
    if (_COMPLETLY_DISABLE_ADS)
        co_return Result::GetSucceded();
    if (_isRuning)
        co_return Result::GetError("Dublicate execution");
    if (!_isAvailable)
        co_return Result::GetError("Not available on this platform");

    _isRuning = true;
    const unsigned begun = ++_showsBegun;
    FadeIn();
    const Engine::Task<Result> show = ShowVideo(ct);
    // A restart of the service lets another show begin while this one goes on; that one's cover and guard are its own.
    show.Then([begun] {
        if (begun != _showsBegun)
            return;
        _isRuning = false;
        FadeOut();
    });
    co_return co_await show;
}
}
