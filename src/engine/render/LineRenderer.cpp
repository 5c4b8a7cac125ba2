/*
 * Draws each stretch between two neighbouring points as a rectangle of its own, half the width to
 * either side. The points are in world space already, hence the identity transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine
{
DESCRIBE(LineRenderer)
{
    BASE(Renderer);
    FIELDS(Points, Width);
}

void LineRenderer::DrawWith(const Material& material, DrawList& list, const Camera& camera)
{
    const Sprite* picture = material.MainPicture(Overrides);
    const bool tiles = picture && picture->Texture->GetSampling() == Texture::Sampling::Repeating;
    const Paint paint = PaintFor(material);
    list.SetTransform(Matrix4(1));

    for (std::size_t index = 1; index < Points.size(); ++index)
    {
        const Vector3& from = Points[index - 1];
        const Vector3& to = Points[index];
        const Vector3 side = camera.SideOf(from, to - from) * (Width / 2);
        // How often the picture repeats: at width 0.5, a picture of size 2 by 1 covers a length of
        // 1, so a distance of 3 gives 3 / 0.5 * 1 / 2 = 3.
        const float end = tiles ? glm::distance(from, to) / Width * picture->Size.y / picture->Size.x : 1;
        const DrawList::Corner corners[] = {
            {from - side, {0, 0}}, {to - side, {end, 0}}, {to + side, {end, 1}}, {from + side, {0, 1}}};
        list.AddPolygon(paint, corners);
    }
}
}
