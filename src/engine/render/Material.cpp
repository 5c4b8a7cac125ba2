/*
 * Works out a Paint from a material's properties and a renderer's overrides. Each property is
 * looked up by itself through HolderOf, so an override replaces that one property whole and leaves
 * the others to the material. Placements are chained from the corners' coordinates to the
 * texture's, and the cross-fade comes last because it needs the finished placement of the main
 * picture.
 */
#include "engine/render/Material.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteShapes.h"

#include <algorithm>

namespace Engine
{
namespace
{
const PropertyId MainTex("_MainTex");
const PropertyId MainPlacement("_MainTex_ST");
const PropertyId SecondTex("_SecondTex");
const PropertyId SecondPlacement("_SecondTex_ST");
const PropertyId Cross("_Cross");
const PropertyId Scale("_Scale");
const PropertyId MinMax("_MinMax");
const PropertyId MainColor("_Color");
const PropertyId TintColor("_TintColor");
const PropertyId ColorFix("_ColorFix");

// A placement is a scale in x and y, then an offset.
constexpr Vector4 Unmoved{1, 1, 0, 0};

// Gives one placement that does `first` and then `then`. In x, scale 2 with offset 0.5, then scale
// 3 with offset 1, makes scale 6 and offset 0.5 * 3 + 1 = 2.5.
Vector4 Chain(const Vector4& first, const Vector4& then)
{
    return {first.x * then.x, first.y * then.y, first.z * then.x + then.z, first.w * then.y + then.w};
}

// Scale 2 with offset 1 is undone by scale 0.5 with offset -0.5. A scale of 0 cannot be undone and
// gives 0 instead of infinity.
Vector4 Undo(const Vector4& placement)
{
    const Vector2 scale(placement.x == 0 ? 0 : 1 / placement.x, placement.y == 0 ? 0 : 1 / placement.y);
    return {scale, -placement.z * scale.x, -placement.w * scale.y};
}
}

DESCRIBE(Material)
{
    BASE(Asset);
    FIELDS(Additive, Properties);
    FIELD(_keywords).Named("Keywords");
}

const Material& Material::Default()
{
    static const Material plain;
    return plain;
}

std::shared_ptr<Material> Material::Copy(std::string name) const
{
    auto copy = std::make_shared<Material>();
    copy->_copyName = std::move(name);
    copy->Additive = Additive;
    copy->Properties = Properties;
    copy->_keywords = _keywords;
    return copy;
}

bool Material::Understands(std::string_view property)
{
    static constexpr std::string_view names[] = {"_MainTex", "_MainTex_ST", "_SecondTex", "_SecondTex_ST", "_Cross",
                                                 "_Scale",   "_MinMax",     "_Color",     "_TintColor",    "_ColorFix"};
    return std::ranges::find(names, property) != std::end(names);
}

bool Material::HasKeyword(std::string_view keyword) const
{
    return std::ranges::count(_keywords, keyword) > 0;
}

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    // Erasing first keeps a keyword from being listed twice when it is enabled again.
    std::erase(_keywords, keyword);
    if (enabled)
        _keywords.emplace_back(keyword);
}

void Material::SetMainTextureOffset(Vector2 offset)
{
    Properties.SetVector(MainPlacement, {Vector2(Properties.GetVector(MainPlacement, Unmoved)), offset});
}

Paint Material::PaintFor(const PropertyBlock& overrides, const Sprite* sprite) const
{
    Paint paint = PaintOf(sprite ? sprite : MainPicture(overrides));
    paint.Additive = Additive;
    if (Properties.IsEmpty() && overrides.IsEmpty())
        return paint;

    const auto holder = [&](PropertyId id) -> const PropertyBlock& { return HolderOf(id, overrides); };
    paint.Tint = holder(MainColor).GetColor(MainColor) * holder(TintColor).GetColor(TintColor);
    if (holder(MinMax).Has(MinMax))
    {
        const Vector4 part = holder(MinMax).GetVector(MinMax);
        // Left 0.25 and right 0.75 become scale 0.5 and offset 0.25.
        paint.Placement = {part.z - part.x, part.w - part.y, part.x, part.y};
    }
    Vector4 tiling = holder(MainPlacement).GetVector(MainPlacement, Unmoved);
    tiling.x *= holder(Scale).GetVector(Scale, Vector4(1)).x;
    // The tiling comes first, so its offset counts in pictures and not in whole textures.
    paint.Placement = Chain(tiling, paint.Placement);

    // A paint has one program, so with the cross-fade on, _ColorFix has no effect.
    if (HasKeyword("CROSS_ENABLED"))
        AddCrossFade(paint, overrides);
    else if (holder(ColorFix).Has(ColorFix))
    {
        paint.Shared.Program = Program::ColorFix;
        paint.Shared.Values = holder(ColorFix).GetVector(ColorFix);
    }
    return paint;
}

const Sprite* Material::MainPicture(const PropertyBlock& overrides) const
{
    return HolderOf(MainTex, overrides).GetTexture(MainTex);
}

const PropertyBlock& Material::HolderOf(PropertyId id, const PropertyBlock& overrides) const
{
    return overrides.Has(id) ? overrides : Properties;
}

void Material::AddCrossFade(Paint& paint, const PropertyBlock& overrides) const
{
    const Paint second = PaintOf(HolderOf(SecondTex, overrides).GetTexture(SecondTex));
    const Vector4 tiling = HolderOf(SecondPlacement, overrides).GetVector(SecondPlacement, Unmoved);
    paint.Shared.Program = Program::CrossFade;
    paint.Shared.Second = second.Shared.Main;
    // Starts from the main texture's coordinates, so the main placement is undone first, back to
    // the corners' own, before the second picture's tiling and part apply.
    paint.Shared.SecondPlacement = Chain(Undo(paint.Placement), Chain(tiling, second.Placement));
    paint.Shared.Values.x = std::clamp(HolderOf(Cross, overrides).GetFloat(Cross), 0.0f, 1.0f);
}
}
