#pragma once

#include "model/battle/core/RandomExtensions.h"

#include <optional>
#include <vector>

namespace GameEngine
{
// The randomness of one rule: a freshly seeded source from the pool, which goes back however the rule ends.
class Dice
{
public:
    // Removes one item, each as likely as the next, from a list that is not empty.
    template <class T>
    T TakeAny(std::vector<T>& list)
    {
        const int index = RandomExtensions::RandomIndex(list, *_random);
        T taken = std::move(list.at(index));
        list.erase(list.begin() + index);
        return taken;
    }

    // The position of an item. None when no weight is above 0. With negative weights the pick depends on their places
    // in the list, and may be none.
    template <class T, class Weight>
    std::optional<int> PickByWeight(const std::vector<T>& list, Weight weight)
    {
        const int index = RandomExtensions::CustomProbabilityRandomIndex(list, *_random, weight);
        return index >= 0 ? std::optional(index) : std::nullopt;
    }

private:
    ScopedRandom _random;
};
}
