#include "data-assets/base/ColorPallete.h"

#include "data-assets/base/ColorBytes.h"
#include "utility/json/Fields.h"

namespace Utility::SceneKit
{
// Content may give the bytes, the text or both. Bytes left out follow from the text; given, they stay as they are.
DESCRIBE(ColorPallete::ColorInfo)
{
    FIELDS(Color32, Hex);
    fields.AfterReading([](ColorInfo& info) {
        if (info.Hex.empty() || info.Color32 != SColor())
            return;
        const auto color = Engine::Color::Parse(info.Hex);
        if (!color)
            throw FormatException("'" + info.Hex + "' in a palette is not a colour");
        info.Color32 = ToSColor(*color);
    });
}

DESCRIBE(ColorPallete)
{
    BASE(WindowedDataAsset);
    FIELD(_pallete);
}

DESCRIBE(ColorRef)
{
    BASE(WindowedDataAsset);
    FIELD(Color);
}

bool ColorPallete::TryGetColor(const std::string& key, ColorInfo& info) const
{
    const ColorInfo* found = _pallete.Find(key);
    info = found ? *found : ColorInfo();
    return found != nullptr;
}
}
