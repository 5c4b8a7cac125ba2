#pragma once

#include "utility/Enum.h"
#include "utility/json/Described.h"

#include <functional>
#include <memory>

namespace GameEngine
{
// A set of up to 64 labels. Pieces, enemies and weapons carry one, and task filters choose by it.
struct LongLabel
{
    DESCRIBED(LongLabel);

    std::int64_t Value = 0;

    constexpr LongLabel() = default;
    constexpr explicit LongLabel(std::int64_t value) : Value(value) {}

    constexpr operator std::int64_t() const { return Value; }
    constexpr bool operator==(const LongLabel&) const = default;

    int GetHashCode() const;
    // The bits, most significant first, in two lines of eight groups.
    std::string ToString() const;
};

enum class LabelComprasion
{
    None,
    Any,
    Subset,
    All,
    Equals,
    NotEquals
};
ENUM_NAMES(LabelComprasion, None, Any, Subset, All, Equals, NotEquals)

class ILabelNameProvider
{
public:
    virtual ~ILabelNameProvider() = default;
    virtual std::optional<std::string> GetName() const = 0;
};

namespace LongLabelExtensions
{
inline std::function<std::shared_ptr<ILabelNameProvider>(LongLabel)> LabelNameImplementation;

constexpr LongLabel ToLabel(std::int64_t value)
{
    return LongLabel(value);
}

bool None(LongLabel label, LongLabel mask);
bool Any(LongLabel label, LongLabel mask);
// Every bit of the label is in the mask.
bool Contains(LongLabel label, LongLabel mask);
// Every bit of the mask is in the label.
bool All(LongLabel label, LongLabel mask);
bool IsEquals(LongLabel label, LongLabel mask);
bool NotEquals(LongLabel label, LongLabel mask);
bool Compare(LongLabel label, LongLabel mask, LabelComprasion comprasion);

std::string GetLabelNames(LongLabel label);
}
}
