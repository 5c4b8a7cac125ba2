#pragma once

#include "model/battle/core/DeterministicRandom.h"

// Uniform and weighted picks from a list. An index is -1 when nothing can be picked; a Try form then gives false and
// the default value.
namespace GameEngine::RandomExtensions
{
template <class List>
using ItemOf = typename List::value_type;
// The Value of a list of ProbabilityValue.
template <class List>
using ValueOf = decltype(ItemOf<List>::Value);

// Draws nothing for an empty list.
template <class List>
int RandomIndex(const List& list, DeterministicRandom& random)
{
    return list.empty() ? -1 : random.IntRange(static_cast<int>(list.size()));
}

template <class List>
bool TryRandomIndex(const List& list, DeterministicRandom& random, int& value)
{
    value = std::max(RandomIndex(list, random), 0);
    return !list.empty();
}

template <class List>
ItemOf<List> Random(const List& list, DeterministicRandom& random, ItemOf<List> defaultValue = {})
{
    return list.empty() ? defaultValue : list[RandomIndex(list, random)];
}

template <class List>
bool TryRandom(const List& list, DeterministicRandom& random, ItemOf<List>& value)
{
    value = Random(list, random);
    return !list.empty();
}

// Always one draw. An item of weight 0 is never picked.
template <class List, class Weight>
int CustomProbabilityRandomIndex(const List& list, DeterministicRandom& random, Weight weight)
{
    float sum = 0;
    for (const auto& item : list)
        sum += static_cast<float>(std::invoke(weight, item));

    float rest = sum * random.Float();
    int lastPositive = -1;
    for (int index = 0; index < std::ssize(list); ++index)
    {
        const auto own = static_cast<float>(std::invoke(weight, list[index]));
        if (rest < own)
            return index;
        rest -= own;
        if (own > 0)
            lastPositive = index;
    }
    // Rounding can leave a little over when the draw is close to 1, and a refill must not fail for that in mid-chain:
    // such a draw takes the last positive weight. Over a positive sum nothing else runs off the end. Over a sum of 0 or
    // less, which no weight above 0 or negative weights give, running off the end is the arithmetic's own answer, and
    // the pick fails.
    return sum > 0 ? lastPositive : -1;
}

template <class List, class Weight>
bool TryCustomProbabilityRandomIndex(const List& list, DeterministicRandom& random, Weight weight, int& value)
{
    value = CustomProbabilityRandomIndex(list, random, weight);
    return value >= 0;
}

template <class List, class Weight>
bool TryCustomProbabilityRandom(const List& list, DeterministicRandom& random, Weight weight, ItemOf<List>& value)
{
    const int index = CustomProbabilityRandomIndex(list, random, weight);
    value = index >= 0 ? list[index] : ItemOf<List>();
    return index >= 0;
}

template <class List, class Weight>
ItemOf<List> CustomProbabilityRandom(const List& list, DeterministicRandom& random, Weight weight)
{
    ItemOf<List> value{};
    TryCustomProbabilityRandom(list, random, weight, value);
    return value;
}

// Draws nothing for an empty list.
template <class List>
int ProbabilityRandomIndex(const List& list, DeterministicRandom& random)
{
    return list.empty() ? -1 : CustomProbabilityRandomIndex(list, random, &ItemOf<List>::Probability);
}

template <class List>
bool TryProbabilityRandomIndex(const List& list, DeterministicRandom& random, int& index)
{
    index = ProbabilityRandomIndex(list, random);
    return index >= 0;
}

template <class List>
bool TryProbabilityRandom(const List& list, DeterministicRandom& random, ValueOf<List>& value)
{
    const int index = ProbabilityRandomIndex(list, random);
    value = index >= 0 ? list[index].Value : ValueOf<List>();
    return index >= 0;
}

template <class List>
ValueOf<List> ProbabilityRandom(const List& list, DeterministicRandom& random, ValueOf<List> defaultValue = {})
{
    const int index = ProbabilityRandomIndex(list, random);
    return index >= 0 ? list[index].Value : defaultValue;
}
}
