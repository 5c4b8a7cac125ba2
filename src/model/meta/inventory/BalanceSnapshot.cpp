/*
 * Does the arithmetic of a refilling balance, which stops at the limits of an int, and derives the
 * remaining wait from the start time.
 */
#include "model/meta/inventory/BalanceSnapshot.h"

#include "utility/GameEngineException.h"
#include "utility/Saturating.h"
#include "utility/time/DateTimeService.h"

namespace GameEngine
{
using namespace Utility;

namespace
{
constexpr double LifetimeSeconds = 10;
}

BalanceSnapshot::BalanceSnapshot(int maxValue, int value, DateTime start)
    : MaxValue(maxValue), CreationTime(DateTimeService::GetDateTime()), _value(value), _start(start)
{
}

void BalanceSnapshot::Raise(int amount, bool allowOverflow)
{
    const int raised = Saturating::Add(_value, amount);
    // With a maximum of 5, 3 plus 4 gives 5, while 8 plus 4 stays at 8.
    _value = allowOverflow ? raised : std::min(raised, std::max(MaxValue, _value));
}

void BalanceSnapshot::Lower(int amount, bool allowUnderflow)
{
    if (amount == 0)
        return;

    int lowered = Saturating::Subtract(_value, amount);
    if (!allowUnderflow)
        lowered = std::max(lowered, 0);
    // Only crossing below the maximum restarts the clock: with a maximum of 5, going from 5 to 4
    // does, from 4 to 3 does not. The test needs the old _value, so it comes before the
    // assignment.
    if (_value >= MaxValue && lowered < MaxValue)
        _start = CreationTime;
    _value = lowered;
}

TimeSpan BalanceSnapshot::TimeLeft(TimeSpan wait, std::string_view outdatedMessage) const
{
    const DateTime now = DateTimeService::GetDateTime();
    if ((now - CreationTime).TotalSeconds() > LifetimeSeconds)
        throw GameEngineException(std::string(outdatedMessage));
    if (_value >= MaxValue)
        return TimeSpan::Zero();
    return TimeSpan::Remaining(wait, now - _start);
}
}
