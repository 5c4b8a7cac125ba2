/*
 * Turns elapsed time into stamina points and tells how long the next ones take. The constructor
 * brings the balance up to date first, so Inc and Dec start from a value that includes
 * regeneration.
 */
#include "model/meta/inventory/StaminaInfo.h"

#include "model/meta/inventory/StaminaCurrencyPrototype.h"
#include "utility/GameEngineException.h"
#include "utility/Saturating.h"

namespace GameEngine
{
using namespace Utility;

namespace
{
constexpr std::string_view Outdated = "Stamina info too outdated. Request new stamina info each time";
}

StaminaInfo::StaminaInfo(const StaminaCurrencyPrototype& prototype, int value, DateTime startRegenTime)
    : BalanceSnapshot(prototype.MaxValue, value, startRegenTime), RegenInterval(prototype.RegenInterval)
{
    Update();
}

void StaminaInfo::Update()
{
    const int points = std::min(Saturating::ToInt(SecondsSinceStart() / RegenInterval), MissingPoints());
    // At the maximum no points are missing, so neither the balance nor the start moves.
    if (points < 1)
        return;
    _value += points;
    // The start moves by whole intervals. At 300 s per point, 1000 s give 3 points and move it 900
    // s, so 100 s still count towards the next.
    _start += Intervals(points);
}

void StaminaInfo::Inc(int amount, bool allowOverflow)
{
    if (amount < 0)
        throw GameEngineException("Stamina inc amount must be >= 0");
    Raise(amount, allowOverflow);
}

void StaminaInfo::Dec(int amount, bool allowUnderflow)
{
    if (amount < 0)
        throw GameEngineException("Stamina dec amount must be >= 0");
    Lower(amount, allowUnderflow);
}

TimeSpan StaminaInfo::NextPointIn() const
{
    return TimeLeft(Intervals(1), Outdated);
}

TimeSpan StaminaInfo::FullRefillIn() const
{
    return TimeLeft(Intervals(MissingPoints()), Outdated);
}

int StaminaInfo::MissingPoints() const
{
    // A balance above the maximum misses nothing, so Update does not pull it down.
    return std::max(Saturating::Subtract(MaxValue, _value), 0);
}

// The content may make a full refill take longer than a duration holds: it takes the longest one.
TimeSpan StaminaInfo::Intervals(int count) const
{
    return TimeSpan::ClampedFromSeconds(static_cast<double>(RegenInterval) * count);
}
}
