#include "utility/random/URNG.h"

#include "utility/Errors.h"
#include "utility/random/Random.h"

#include <numeric>

namespace Utility
{
void URNG::Init(int capacity)
{
    if (capacity < 0)
        throw ArgumentOutOfRangeException("A shuffle bag cannot have a negative capacity");
    if (capacity == mCapacity)
        return;
    mCapacity = capacity;
    mValues.resize(capacity);
    std::iota(mValues.begin(), mValues.end(), 0);
    ResetCounter();
}

void URNG::ReInit(int capacity)
{
    Init(capacity);
    ResetCounter();
}

int URNG::Get()
{
    if (mCapacity == 0)
        throw InvalidOperationException("The shuffle bag is empty");

    // The last value is never chosen while there is another, so a cycle does not repeat the order of the one before.
    std::swap(mValues[RandomRange(mCounter)], mValues[mCounter]);
    const int drawn = mValues[mCounter];
    if (--mCounter < 0)
        ResetCounter();
    return drawn;
}
}
