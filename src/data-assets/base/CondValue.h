#pragma once

#include "utility/json/Described.h"

#include <optional>

namespace Game
{
// A value with a switch. In content it is the bare value, which switches it on, or `off`, or both fields.
template <class T>
struct CondValue
{
    DESCRIBED(CondValue);

    bool Cond = false;
    T Value{};

    std::optional<T> GetValue() const { return Cond ? std::optional(Value) : std::nullopt; }
};
}
