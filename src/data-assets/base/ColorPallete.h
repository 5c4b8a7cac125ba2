#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/math/Color.h"
#include "utility/collections/OrderedMap.h"
#include "utility/SColor.h"

namespace Utility::SceneKit
{
// Colours by name. Content gives each as bytes, as '#RRGGBB[AA]' or both, and the text is kept for rich-text tags.
class ColorPallete : public WindowedDataAsset
{
public:
    DESCRIBED(ColorPallete);

    struct ColorInfo
    {
        DESCRIBED(ColorInfo);

        SColor Color32;
        std::string Hex;

        std::string ToString() const { return Hex; }
    };

    bool TryGetColor(const std::string& key, ColorInfo& info) const;

private:
    OrderedMap<std::string, ColorInfo> _pallete;
};

// One colour that several things share.
class ColorRef : public WindowedDataAsset
{
public:
    DESCRIBED(ColorRef);

    Engine::Color Color;
};
}
