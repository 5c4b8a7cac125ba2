#pragma once

#include "engine/assets/Lazy.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Widget.h"

namespace Engine
{
// How a partly filled image is cut: the edge that the fill grows from, or round from the top.
enum class FillMode
{
    FromLeft,
    FromRight,
    FromBottom,
    FromTop,
    Clockwise,
    CounterClockwise
};
ENUM_NAMES(FillMode, FromLeft, FromRight, FromBottom, FromTop, Clockwise, CounterClockwise)

// A sprite stretched over a box; without a sprite, a flat colour. A sprite with a border is nine-sliced, and one
// without keeps its own size if the object has no Box.
class Image : public Graphic
{
public:
    DESCRIBED(Image);

    Lazy<Engine::Sprite> Sprite;
    bool KeepAspect = false;
    bool Additive = false;
    float BorderScale = 1;
    float Fill = 1;
    FillMode FillFrom = FillMode::FromLeft;

    void Draw(DrawList& list, float alpha) const override;
    bool Hides(const Matrix4& worldToClip, float alpha) const override;

private:
    void ShapeNewBox(Box& box) const override;
    bool IsSliced() const;
};
}
