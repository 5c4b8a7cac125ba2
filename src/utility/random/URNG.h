#pragma once

#include <iterator>
#include <vector>

namespace Utility
{
// A shuffle bag: each cycle of draws gives every number from 0 to Capacity - 1 once.
class URNG
{
public:
    explicit URNG(int capacity = 16) { Init(capacity); }

    int Capacity() const { return mCapacity; }
    // Starts a new cycle. With an unchanged capacity the values keep their current order.
    void ReInit(int capacity);
    void ResetCounter() { mCounter = mCapacity - 1; }
    // An empty bag throws.
    int Get();

private:
    void Init(int capacity);

    int mCapacity = 0;
    std::vector<int> mValues;
    int mCounter = 0; // the last value not yet drawn
};

// Walks a list once, in a bag's order.
template <class T>
class URNGEnumerator
{
public:
    URNGEnumerator(const std::vector<T>& list, URNG& urng) : _list(&list), _URNG(&urng)
    {
        urng.ReInit(static_cast<int>(list.size()));
    }

    // The step that ends the walk draws too. An empty list has no bag to draw from, so walking it just ends.
    bool MoveNext()
    {
        if (!_list->empty())
            _index = _URNG->Get();
        return ++_count < std::ssize(*_list);
    }

    const T& Current() const { return _list->at(_index); }

    void Reset()
    {
        _index = _count = -1;
        _URNG->ResetCounter();
    }

    // For range-for, which walks a copy.
    URNGEnumerator begin() const { return ++URNGEnumerator(*this); }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return _count >= std::ssize(*_list); }
    const T& operator*() const { return Current(); }
    URNGEnumerator& operator++()
    {
        MoveNext();
        return *this;
    }

private:
    const std::vector<T>* _list;
    URNG* _URNG;
    int _index = -1;
    int _count = -1;
};
}
