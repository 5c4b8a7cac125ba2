#pragma once

#include "engine/render/Renderer.h"

namespace Engine
{
// A straight ribbon between points of the world, turned towards the camera, such as a beam. A picture that repeats is
// tiled along it at its own proportions; any other is stretched from end to end.
class LineRenderer : public Renderer
{
public:
    DESCRIBED(LineRenderer);

    // In world space. With fewer than two, nothing is drawn.
    std::vector<Vector3> Points;
    float Width = 0.1f; // in world units

protected:
    void DrawWith(const Material& material, DrawList& list, const Camera& camera) override;
};
}
