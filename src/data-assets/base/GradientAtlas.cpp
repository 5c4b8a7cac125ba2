/*
 * Binds the atlas's content fields and bakes the gradients into the picture's pixels, then raises
 * Applied so that listeners can upload the result.
 */
#include "data-assets/base/GradientAtlas.h"

#include "data-assets/base/ColorBytes.h"
#include "utility/json/Fields.h"

namespace Utility::SceneKit
{
DESCRIBE(GradientAtlas::Picture)
{
    FIELDS(Width, Height);
}

DESCRIBE(GradientAtlas)
{
    BASE(WindowedDataAsset);
    FIELDS(Texture, Gradients);
}

DESCRIBE(GradientIndex)
{
    FIELD(Index);
}

void GradientAtlas::Apply()
{
    // A width of 1 would make the divisor width - 1 below zero.
    if (Texture.Width < 2 || Texture.Height < 2 * std::ssize(Gradients))
        throw ArgumentException(Path() + ": the texture is too small for its gradients");

    const std::size_t width = Texture.Width;
    Texture.Pixels.resize(width * Texture.Height);
    for (std::size_t i = 0; i < Gradients.size(); ++i)
        for (std::size_t x = 0; x < width; ++x)
        {
            const SColor color = ToSColor(Gradients[i].Evaluate(static_cast<float>(x) / static_cast<float>(width - 1)));
            // Both rows get the same colours, so filtering between them changes nothing: gradient
            // 1 fills rows 2 and 3, and at height 8 its GetY is 3/8.
            Texture.Pixels[2 * i * width + x] = color;
            Texture.Pixels[(2 * i + 1) * width + x] = color;
        }
    Applied.Invoke();
}
}
