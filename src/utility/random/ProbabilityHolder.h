#pragma once

#include "utility/collections/OrderedMap.h"

#include <utility>

namespace Utility
{
// Weights by value, for picks whose random number comes from the caller.
template <class Value>
class ProbabilityHolder
{
public:
    void Init()
    {
        _probalities.Clear();
        _sum = 0;
    }

    // A negative weight counts as 0.
    void Set(const Value& value, float weight)
    {
        float& stored = _probalities[value];
        _sum -= stored;
        stored = std::max(weight, 0.f);
        _sum += stored;
    }

    float operator[](const Value& value) const { return _probalities.Contains(value) ? _probalities.At(value) : 0; }

    // holder[value] = weight is Set(value, weight); read, it is the weight as above.
    class Weight
    {
    public:
        Weight(ProbabilityHolder& holder, const Value& value) : _holder(&holder), _value(value) {}
        operator float() const { return std::as_const(*_holder)[_value]; }
        Weight& operator=(float weight)
        {
            _holder->Set(_value, weight);
            return *this;
        }

    private:
        ProbabilityHolder* _holder;
        Value _value;
    };
    Weight operator[](const Value& value) { return {*this, value}; }
    const OrderedMap<Value, float>& AsEnumerable() const { return _probalities; }

    // `random` runs from 0 to 1 over the weights in order.
    bool TryGet(float random, Value& value) const
    {
        float rest = std::clamp(random, 0.f, 1.f) * _sum;
        for (const auto& [candidate, weight] : _probalities)
        {
            if (rest < weight)
            {
                value = candidate;
                return true;
            }
            rest -= weight;
        }
        value = Value();
        return false;
    }

private:
    OrderedMap<Value, float> _probalities;
    float _sum = 0;
};
}
