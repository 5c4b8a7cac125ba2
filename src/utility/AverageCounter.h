#pragma once

#include "utility/collections/IndexedQueue.h"

namespace Utility
{
// The moving average of the latest samples.
class AverageCounter
{
public:
    explicit AverageCounter(int size) : Size(size), _values(size) {}

    const int Size;

    float Average() const { return _values.Count() > 0 ? _sum / static_cast<float>(_values.Count()) : 0; }
    float Sum() const { return _sum; }
    // How much a sample differs from the one before, on average over a full window.
    float GetFluctuation() const;

    void Add(float value);
    void Clear();
    // As if it had never seen another value.
    void Fill(float value);

private:
    IndexedQueue<float> _values;
    float _sum = 0;
    float _lastValue = 0; // the sample that last left the window
};
}
