#pragma once

#include "engine/scene/Component.h"

namespace Engine
{
class Camera;
class DrawList;

// A component with a place in the drawing order. A camera draws by SortingLayer, then by SortingOrder, then from far to
// near, and what is still equal in the order of the hierarchy.
class Sorted : public Component
{
public:
    DESCRIBED(Sorted);

    int SortingLayer = 0;
    int SortingOrder = 0;
};

// Everything on and under its object is sorted among itself, and takes this one place among the rest.
class SortingGroup : public Sorted
{
public:
    DESCRIBED(SortingGroup);
};

// What cameras draw: the renderers, and the canvases of the interface.
class Drawable : public Sorted
{
public:
    DESCRIBED(Drawable);

    // The list is in the space of this component's object. Drawing must not change the scene.
    virtual void Draw(DrawList& list, const Camera& camera) = 0;
    // Whether it leaves nothing of what lies before it in the camera's view to be seen, as an opaque screen does.
    virtual bool Hides(const Camera& camera) const { return false; }
};
}
