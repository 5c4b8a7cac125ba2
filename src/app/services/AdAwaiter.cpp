/*
 * Turns the network's reports about one ad into a result that can be awaited. Create moves each
 * report to the scheduler, where Note records its kind before the listener hears of it. WaitAsync
 * shows the ad and polls that record, so a report counts even if it came before the step that
 * looks for it.
 */
#include "app/services/AdAwaiter.h"

#include "app/services/Metrics.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Wait.h"
#include "engine/scene/Time.h"
#include "utility/Log.h"

namespace Game
{
using GameEngine::Result;
using enum AdEvent::Kind;

namespace
{
constexpr double SecondsToOpen = 5;
// Some networks report the reward only after the video has closed.
constexpr double SecondsForLateReward = 0.5;

Engine::Task<> WaitAtMost(double seconds, std::function<bool()> condition, Engine::CancellationToken ct)
{
    const double end = Engine::Time::RealNow() + seconds;
    // The lambda copies what it needs, since this function returns before the wait is over.
    // Running out of time ends the wait normally, so callers check what happened.
    return Engine::WaitUntil([=] { return condition() || Engine::Time::RealNow() >= end; }, ct);
}
}

std::shared_ptr<AdAwaiter> AdAwaiter::Create(IAdNetwork& network, const std::string& unitId, Listener listener)
{
    const auto awaiter = std::make_shared<AdAwaiter>();
    // The awaiter owns the ad, so a shared pointer in the ad's callback could keep both alive for
    // ever.
    awaiter->_rewardedAd = network.CreateAd(unitId, [weak = std::weak_ptr(awaiter), listener](AdEvent event) {
        Engine::Scheduler::Post([weak, listener, event] {
            // The money is earned even if the ad is gone by now.
            if (event.Type == Paid)
                Metrics::Instance->PaidAd(event.ValueMicros, event.Currency, event.Precision);
            if (const auto self = weak.lock(); self && !self->_isDestroyed)
            {
                self->Note(event);
                listener(self, event);
            }
        });
    });
    return awaiter;
}

void AdAwaiter::Note(const AdEvent& event)
{
    _happened.insert(event.Type);
    if (event.Type == FailedToShow)
        _showError = event.Error;
}

Engine::Task<Result> AdAwaiter::WaitAsync(Engine::CancellationToken ct)
{
    _rewardedAd->Show();
    co_await WaitAtMost(SecondsToOpen, [this] { return Has(Opening) || Has(FailedToShow); }, ct);
    if (Has(FailedToShow))
        co_return Result::GetError("Failed to show: " + _showError);
    if (!Has(Opening))
        co_return Result::GetError("Failed to show: UNKNOWN REASON");

    // Only this wait has no time limit of its own; ct can still end it.
    co_await Engine::WaitUntil([this] { return Has(Closed); }, ct);
    // Ends at once if the reward came before the close.
    co_await WaitAtMost(SecondsForLateReward, [this] { return Has(EarnedReward); }, ct);
    co_return Has(EarnedReward) ? Result::GetSucceded() : Result::GetCanceled();
}

void AdAwaiter::Destroy()
{
    try
    {
        // The flag is set first, so a second call does nothing, even if the first one threw.
        if (!std::exchange(_isDestroyed, true))
            _rewardedAd->Destroy();
    }
    catch (const std::exception& error)
    {
        Utility::Log::E(std::string("Error destroying ad ") + error.what());
    }
}
}
