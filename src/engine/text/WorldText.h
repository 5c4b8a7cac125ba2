#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace Engine
{
// A text's outline, shadow and shading as an asset, for texts to share and swap.
class FontMaterial : public Asset, public TextEffect
{
public:
    DESCRIBED(FontMaterial);
};

// A text that stands among the sprites, in its object's x-y plane. Its lengths are design pixels, like a sprite's.
class WorldText : public Renderer
{
public:
    DESCRIBED(WorldText);

    std::string Text;
    TextStyle Style;
    // The box around the object's position that it wraps and shrinks in. Without one it is aligned to that point.
    Vector2 Box{0, 0};
    AssetRef<FontMaterial> Effect;

    const TextLayout& Layout();

protected:
    void DrawWith(const Material& material, DrawList& list, const Camera& camera) override;

private:
    TextLayout _layout;
    std::tuple<std::string, TextStyle, Vector2> _laidOut{};
};
}
