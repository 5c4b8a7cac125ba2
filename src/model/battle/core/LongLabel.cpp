/*
 * Implements label sets as bit masks: Compare picks one of the six tests, and the rest turn a
 * label into a hash, a bit string or a name.
 */
#include "model/battle/core/LongLabel.h"

#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(LongLabel)
{
    FIELD(Value);
}

int LongLabel::GetHashCode() const
{
    // Folds the upper half into the lower, so different labels can collide: 0x100000001 gives 1 ^
    // 1 = 0, the same as an empty label.
    return static_cast<int>(Value) ^ static_cast<int>(Value >> 32);
}

std::string LongLabel::ToString() const
{
    std::string text;
    for (int bit = 63; bit >= 0; --bit)
    {
        text += (Value >> bit & 1) ? '1' : '0';
        // A dot follows bit 60, the line break bit 32, and nothing bit 0.
        if (bit > 0 && bit % 4 == 0)
            text += bit == 32 ? '\n' : '.';
    }
    return text;
}

namespace LongLabelExtensions
{
bool None(LongLabel label, LongLabel mask)
{
    return (label.Value & mask.Value) == 0;
}

bool Any(LongLabel label, LongLabel mask)
{
    return !None(label, mask);
}

bool Contains(LongLabel label, LongLabel mask)
{
    // An empty label passes with every mask.
    return (label.Value & ~mask.Value) == 0;
}

bool All(LongLabel label, LongLabel mask)
{
    // The swap matters: label 0110 with mask 0010 passes here, but fails Contains because bit 2 is
    // outside the mask.
    return Contains(mask, label);
}

bool IsEquals(LongLabel label, LongLabel mask)
{
    return label == mask;
}

bool NotEquals(LongLabel label, LongLabel mask)
{
    return label != mask;
}

bool Compare(LongLabel label, LongLabel mask, LabelComprasion comprasion)
{
    switch (comprasion)
    {
    case LabelComprasion::None: return None(label, mask);
    case LabelComprasion::Any: return Any(label, mask);
    case LabelComprasion::Subset: return Contains(label, mask);
    case LabelComprasion::All: return All(label, mask);
    case LabelComprasion::Equals: return IsEquals(label, mask);
    case LabelComprasion::NotEquals: return NotEquals(label, mask);
    }
    throw GameEngineException("Unknown comprasion {0}", comprasion);
}

std::string GetLabelNames(LongLabel label)
{
    const auto provider = LabelNameImplementation ? LabelNameImplementation(label) : nullptr;
    const auto name = provider ? provider->GetName() : std::nullopt;
    return name.value_or("UnknownLabel");
}
}
}
