#pragma once

#include "utility/Enum.h"

#include <functional>

namespace GameEngine
{
// How a list of tests is combined into one answer.
enum class BoolComprasion
{
    AllTrue,
    AnyTrue,
    AnyFalse,
    AllFalse
};
ENUM_NAMES(BoolComprasion, AllTrue, AnyTrue, AnyFalse, AllFalse)

namespace BoolComprasions
{
// Folds test(item) over the items, and stops testing as soon as the answer is known: a test may have effects, such as
// creating the flag that it names. No items at all give false, whatever the kind.
template <class Collection, class Test = std::identity>
bool Check(Collection&& collection, BoolComprasion boolComprasion, Test test = {})
{
    using enum BoolComprasion;
    bool hasItems = false;
    for (auto&& item : collection)
    {
        hasItems = true;
        const bool value = std::invoke(test, item);
        if (boolComprasion == (value ? AnyTrue : AnyFalse))
            return true;
        if (boolComprasion == (value ? AllFalse : AllTrue))
            return false;
    }
    return hasItems && (boolComprasion == AllTrue || boolComprasion == AllFalse);
}
}
}
