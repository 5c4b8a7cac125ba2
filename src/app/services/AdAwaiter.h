#pragma once

#include "app/services/AdNetwork.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "utility/Result.h"

#include <set>

namespace Game
{
// One rewarded video of the network, and what has happened to it so far.
class AdAwaiter
{
public:
    // Runs on the main thread, and never after Destroy.
    using Listener = std::function<void(const std::shared_ptr<AdAwaiter>&, const AdEvent&)>;

    static std::shared_ptr<AdAwaiter> Create(IAdNetwork& network, const std::string& unitId, Listener listener);

    void Load() { _rewardedAd->Load(); }
    IRewardedAd* RewardedAd() const { return _rewardedAd.get(); }
    // Shows the video and waits for the outcome.
    Engine::Task<GameEngine::Result> WaitAsync(Engine::CancellationToken ct);
    Engine::Task<GameEngine::Result> WaitInternalAsync(Engine::CancellationToken ct) { return WaitAsync(ct); }
    static Engine::Task<GameEngine::Result> WaitAsync(const std::shared_ptr<AdAwaiter>& awaiter,
                                                      Engine::CancellationToken ct)
    {
        return awaiter->WaitAsync(ct);
    }
    // A failure is logged.
    void Destroy();

private:
    bool Has(AdEvent::Kind kind) const { return _happened.contains(kind); }
    void Note(const AdEvent& event);

    std::unique_ptr<IRewardedAd> _rewardedAd;
    std::set<AdEvent::Kind> _happened;
    std::string _showError;
    bool _isDestroyed = false;
};
}
