#pragma once

#include "app/services/AdNetwork.h"
#include "engine/assets/Asset.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "utility/Result.h"

namespace Game
{
class AdAwaiter;
class GenericPanelRef;

// Rewarded videos. It keeps a few loaded in advance, and shows one at a time behind the fade panel.
class AdsManager
{
public:
    // One platform's ad units.
    class Ids
    {
    public:
        Ids() = default;
        Ids(std::string testVideoId, std::string videoId)
            : _testVideoId(std::move(testVideoId)), _videoId(std::move(videoId))
        {
        }

        // The real unit only for a release build and an account that is known not to want test ads.
        std::string GetVideoId() const;

    private:
        std::string _testVideoId;
        std::string _videoId;
    };

    // While this is set, nothing is shown and every reward is earned at once.
    static inline bool _COMPLETLY_DISABLE_ADS = true;
    static inline bool _ONLY_TEST_ADS = false;
    // A phone's port provides these before the start-up.
    static inline std::shared_ptr<IAdNetwork> Network;
    static inline Ids _ANDROID;
    static inline Ids _IOS;

    // Again after every restart, which empties the pool and refills it.
    static void Init(Engine::AssetRef<GenericPanelRef> fadePanel);
    // Succeded when the reward was earned, Canceled when the player closed the video too early. The task itself is
    // cancelled when no video is ready within five seconds.
    static Engine::Task<GameEngine::Result> TryShowVideoAdAsync(Engine::CancellationToken ct = {});
    // Destroys the ads and forgets the network's start, as in a new process: for when a run of the game ends. The
    // network itself stays, as the port provided it.
    static void Reset();

    using AdAwaiter = Game::AdAwaiter;
    using Ad = std::shared_ptr<AdAwaiter>;
    // Starts loading one more ad when the pool has room; gives the network's ad, or null when nothing started. The pool
    // owns the ad: the pointer is good only until that ad fails to load, is shown or the pool is emptied.
    static IRewardedAd* PreloadAd();
    // Null when every load has failed; cancelled when no ad is ready within five seconds.
    static Engine::Task<Ad> GetAdAsync(Engine::CancellationToken ct);
    static void FadeIn();
    static void FadeOut();

private:
    static constexpr std::size_t _videoPoolSize = 3;

    static std::size_t _activeVideoAds() { return _loadingVideoAds.size() + _loadedVideoAds.size(); }
    static void OnAdEvent(const Ad& ad, const AdEvent& event);
    static void DestroyShownAd();
    static void DestroyShownAd(const Ad& ad);
    static void EmptyPool();
    // An error when every load has failed.
    static Engine::Task<GameEngine::Result> ShowVideo(Engine::CancellationToken ct);

    static inline bool _isInited = false;
    // The network has finished starting.
    static inline bool _isAvailable = false;
    static inline bool _isRuning = false;
    // Counts the shows begun, so that one from before a restart of the service leaves a later one alone.
    static inline unsigned _showsBegun = 0;
    static inline Ids _activeIds;
    static inline std::vector<Ad> _loadingVideoAds;
    static inline std::vector<Ad> _loadedVideoAds;
    static inline Ad _shownAd;
    static inline std::string _lastErrorMessage;
    static inline Engine::AssetRef<GenericPanelRef> _fadePanel;
};
}
