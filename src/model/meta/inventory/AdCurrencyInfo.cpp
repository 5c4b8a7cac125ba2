/*
 * Works out an ad allowance for the moment of its creation: the constructor caps the stored value
 * at the cycle's count, then refills it if the cycle is over. A spend made after a finished cycle
 * therefore comes off a full allowance.
 */
#include "model/meta/inventory/AdCurrencyInfo.h"

#include "model/meta/inventory/AdCurrencyPrototype.h"
#include "utility/GameEngineException.h"

namespace GameEngine
{
using namespace Utility;

AdCurrencyInfo::AdCurrencyInfo(const AdCurrencyPrototype& prototype, int value, DateTime cycleStartTime)
    : BalanceSnapshot(prototype.CountPerCycle, std::min(value, prototype.CountPerCycle), cycleStartTime),
      CycleLength(prototype.CycleLength)
{
    Update();
}

void AdCurrencyInfo::Update()
{
    // _start stays as it is: a full allowance needs none until Lower takes it below the maximum
    // and sets a new one.
    if (_value < MaxValue && SecondsSinceStart() >= CycleLength)
        _value = MaxValue;
}

void AdCurrencyInfo::Inc(int amount, bool allowOverflow)
{
    if (amount < 0)
        throw GameEngineException("Inc amount must be >= 0");
    Raise(amount, false);
}

void AdCurrencyInfo::Dec(int amount, bool allowUnderflow)
{
    if (amount < 0)
        throw GameEngineException("Dec amount must be >= 0");
    Lower(amount, allowUnderflow);
}

TimeSpan AdCurrencyInfo::NextCycleIn() const
{
    // A cycle too long for a duration takes the longest one.
    return TimeLeft(TimeSpan::ClampedFromSeconds(CycleLength), "Info too outdated. Request new info each time");
}
}
