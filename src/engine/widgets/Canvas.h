#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/widgets/Widget.h"

namespace Engine
{
// Draws the widgets on and below its object, at one place in the drawing order. A canvas within another has a place
// of its own and otherwise behaves like any box.
// A top canvas without a Box is the screen: 720 x 1280 design pixels, filling the view of a 2D camera at the origin,
// or of the camera that it is given.
class Canvas : public Drawable
{
public:
    DESCRIBED(Canvas);

    static const std::vector<Ref<Canvas>>& All();
    // Called in the layout phase.
    static void FollowCameras();

    // It keeps its own depth.
    void SetCamera(Ref<Camera> camera) { _camera = std::move(camera); }
    // The topmost object whose widget takes the pointer at that point, or null.
    SceneObject* HitTest(Vector3 worldPoint) const;

    void Draw(DrawList& list, const Camera& camera) override;
    bool Hides(const Camera& camera) const override;
    int WakeOrder() const override { return -20'000; }

private:
    void Wake() override;

    Ref<Camera> _camera;
};

// The product of the alpha groups on and above the object.
float GroupAlpha(const SceneObject* object);
}
