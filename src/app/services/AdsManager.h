#pragma once

#include "app/services/AdNetwork.h"
#include "engine/assets/Asset.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "utility/Result.h"

namespace Game
{
class GenericPanelRef;

// Rewarded videos. It keeps a few loaded in advance, and shows one at a time behind the fade panel.
class AdsManager
{
public:
    // One platform's ad units.
    struct Ids
    {
        std::string TestVideoId;
        std::string VideoId;

        // The real unit only for a release build and an account that is known not to want test ads.
        std::string GetVideoId() const;
    };

    // While this is set, nothing is shown and every reward is earned at once.
    static inline bool CompletlyDisableAds = true;
    static inline bool OnlyTestAds = false;
    // A phone's port provides these before the start-up.
    static inline std::shared_ptr<IAdNetwork> Network;
    static inline Ids Android;
    static inline Ids Ios;

    // Again after every restart, which empties the pool and refills it.
    static void Init(Engine::AssetRef<GenericPanelRef> fadePanel);
    // Succeded when the reward was earned, Canceled when the player closed the video too early. The task itself is
    // cancelled when no video is ready within five seconds.
    static Engine::Task<GameEngine::Result> TryShowVideoAdAsync(Engine::CancellationToken ct = {});
};
}
