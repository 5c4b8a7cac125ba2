#include "utility/AverageCounter.h"

#include <cmath>

namespace Utility
{
float AverageCounter::GetFluctuation() const
{
    float total = 0;
    float previous = _lastValue;
    for (int index = 0; index < _values.Count(); ++index)
    {
        total += std::abs(_values[index] - previous);
        previous = _values[index];
    }
    return total / static_cast<float>(Size);
}

void AverageCounter::Add(float value)
{
    if (_values.Count() >= Size)
    {
        _lastValue = _values.Dequeue();
        _sum -= _lastValue;
    }
    _values.Enqueue(value);
    _sum += value;
}

void AverageCounter::Clear()
{
    while (_values.Count() > 0)
        _values.Dequeue();
    _sum = _lastValue = 0;
}

void AverageCounter::Fill(float value)
{
    Clear();
    // One more than the window holds, so that the sample that last left it is this value too.
    for (int count = 0; count <= Size; ++count)
        Add(value);
}
}
