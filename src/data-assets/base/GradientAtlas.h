#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/tween/Gradient.h"
#include "utility/Event.h"
#include "utility/SColor.h"

namespace Utility::SceneKit
{
// Paints gradients into one picture, two rows each, so that a material can sample them.
class GradientAtlas : public WindowedDataAsset
{
public:
    DESCRIBED(GradientAtlas);

    // Written [width, height].
    struct Picture
    {
        DESCRIBED(Picture);

        int Width = 0;
        int Height = 0;
        // Bottom row first.
        std::vector<SColor> Pixels;
    };

    Picture Texture;
    std::vector<Engine::Gradient> Gradients;
    // This floor has no graphics: whoever draws with the picture uploads it on this event.
    Event<> Applied;

    // Rows beyond the last gradient keep their content. A picture that is too small throws.
    void Apply();
    // The vertical texture coordinate between a gradient's two rows, where filtering gives its pure colour.
    float GetY(int index) const { return static_cast<float>(2 * index + 1) / static_cast<float>(Texture.Height); }
};

// Names one gradient of an atlas.
struct GradientIndex
{
    DESCRIBED(GradientIndex);

    int Index = 0;
};

class IGradienAtlasHolder
{
public:
    virtual ~IGradienAtlasHolder() = default;
    virtual GradientAtlas* GetAtlas(int index) = 0;
};
}
