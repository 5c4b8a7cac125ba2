#pragma once

#include "model/battle/scripting/FlagMask.h"
#include "utility/Enum.h"
#include "utility/Event.h"

#include <utility>

namespace GameEngine
{
// How a flag's value is read. NumberDouble is another name for Mask, and behaves as one everywhere.
enum class FlagType : std::uint8_t
{
    None = 0,
    Bool = 1,
    Number = 2,
    Mask = 3,
    NumberDouble = 3
};
ENUM_NAMES(FlagType, None, Bool, Number, Mask, NumberDouble)

class Flag;
// Hears of a flag's change, with the old value and the new.
using FlagChangedEventHandler = std::function<void(Flag&, std::int64_t, std::int64_t)>;

// A variable of a level's script: a named 64-bit value that is read as a bool, a number or a mask.
class Flag
{
public:
    Flag(std::string name, FlagType type, std::int64_t value = 0) : Name(std::move(name)), Type(type), _value(value) {}

    std::string Name;
    FlagType Type;
    // With the old value and the new, and only when they differ.
    Utility::Event<Flag&, std::int64_t, std::int64_t> Changed;

    std::int64_t Value() const { return _value; }
    bool AsBool() const { return _value != 0; }
    FlagMask AsMask() const { return static_cast<FlagMask>(_value); }

    void SetValue(std::int64_t value)
    {
        if (const std::int64_t old = std::exchange(_value, value); old != value)
            Changed(*this, old, value);
    }
    void SetAsBool(bool value) { SetValue(value); }
    void SetAsMask(FlagMask mask) { SetValue(static_cast<std::int64_t>(static_cast<std::uint64_t>(mask))); }

private:
    std::int64_t _value;
};
}
