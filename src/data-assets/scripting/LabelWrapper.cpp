/*
 * Gives each label one bit of a 64-bit value and joins the bits of several labels into a mask.
 */
#include "data-assets/scripting/LabelWrapper.h"

#include "engine/assets/ContentFields.h"
#include "utility/Log.h"
#include "utility/text/Format.h"

namespace Game
{
DESCRIBE(LabelWrapper)
{
    BASE(UIDObjectBase);
    FIELD(ShortName);
}

DESCRIBE(LabelMaskWrapper)
{
    BASE(WindowedDataAsset);
    FIELD(Labels);
}

void LabelWrapper::UpdateLabel()
{
    // Id 1205 leaves 5 and so gets bit 5, the value 32. The & 63 below keeps the shift within the
    // 64 bits.
    const int remainder = Id % 100;
    if (remainder >= 64)
        Utility::Log::E(Utility::Format("Remainder {0} of id {1} out fo range [0..64)", remainder, Id));
    const std::uint64_t bit = std::uint64_t{1} << (remainder & 63);
    _longLabel = GameEngine::LongLabelExtensions::ToLabel(static_cast<std::int64_t>(bit));
}

// Labels with bits 2 and 5 give 4 | 32 = 36. An empty list gives the default label unchanged.
GameEngine::LongLabel LabelMaskWrapper::Mask() const
{
    GameEngine::LongLabel mask;
    for (const auto& label : Labels)
        mask.Value |= label->LongLabel().Value;
    return mask;
}
}
