#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/Paint.h"
#include "engine/render/PropertyBlock.h"

#include <string>
#include <vector>

namespace Engine
{
// How a renderer's shapes are filled. Every material understands the same properties, and sets those that it needs:
//
//   _MainTex            the picture, for a renderer that has no sprite of its own
//   _MainTex_ST         its tiling in x and y, then its offset; tiling needs a sprite that repeats
//   _Scale              multiplies the tiling in x, for a link that is stretched to its length
//   _MinMax             shows this part of the texture (left, bottom, right, top) in place of the picture's own
//   _Color, _TintColor  multiply the colour
//   _ColorFix           contrast, brightness and saturation, where 0.5 changes nothing, then alpha
//   _SecondTex, _SecondTex_ST, _Cross
//                       with the keyword CROSS_ENABLED: the picture to fade to, its placement, and its share
class Material : public Asset
{
public:
    DESCRIBED(Material);

    // Adds its light to what lies behind, instead of covering it.
    bool Additive = false;
    PropertyBlock Properties;

    // What a renderer without a material uses.
    static const Material& Default();
    // True for the names above; any other would have no effect.
    static bool Understands(std::string_view property);

    std::string Name() const { return _copyName.empty() ? Asset::Name() : _copyName; }

    // An independent material with the same values.
    std::shared_ptr<Material> Copy(std::string name) const;

    bool HasKeyword(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool enabled);
    // Changes the offset in _MainTex_ST and keeps its tiling.
    void SetMainTextureOffset(Vector2 offset);

    // `overrides` go before the material's own properties, and `sprite`, if there is one, before _MainTex.
    Paint PaintFor(const PropertyBlock& overrides, const Sprite* sprite) const;
    const Sprite* MainPicture(const PropertyBlock& overrides) const;

private:
    const PropertyBlock& HolderOf(PropertyId id, const PropertyBlock& overrides) const;
    void AddCrossFade(Paint& paint, const PropertyBlock& overrides) const;

    std::vector<std::string> _keywords;
    std::string _copyName; // a copy has no path
};
}
