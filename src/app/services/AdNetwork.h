#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the game needs of a network of rewarded videos. The desktop has none.
namespace Game
{
// Something that has happened to an ad. A network may report it on any thread.
struct AdEvent
{
    enum class Kind
    {
        Loaded,
        FailedToLoad,
        Opening,
        FailedToShow,
        EarnedReward,
        Closed,
        Paid,
        ImpressionRecorded
    };

    Kind Type = Kind::Loaded;
    // For the two failures.
    std::string Error;
    // For Paid.
    std::uint64_t ValueMicros = 0;
    std::string Currency;
    std::string Precision;
};

class IRewardedAd
{
public:
    virtual ~IRewardedAd() = default;

    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class IAdNetwork
{
public:
    virtual ~IAdNetwork() = default;

    virtual void Initialize(std::function<void()> completed) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateAd(const std::string& unitId, std::function<void(AdEvent)> report) = 0;
};
}
