#pragma once

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

#include <optional>
#include <vector>

namespace Engine
{
// A view of the scene along its object's z axis. Cameras draw one over another in order of Depth, each into its own
// viewport and only the objects on its layers.
// A screen point is x and y in design pixels from the screen's bottom left, and z, the distance in front of the camera.
class Camera : public Component
{
public:
    DESCRIBED(Camera);

    // The enabled cameras of active objects, the one that draws first at the front.
    static std::vector<Camera*> All();
    // The first of them that is marked IsMain, or null.
    static Camera* Main();

    bool Orthographic = true;
    float OrthographicSize = 6.4f; // half the height of the view, in world units
    float FieldOfView = 60;        // vertical, in degrees
    float Near = 0.3f;
    float Far = 1000;
    int Depth = 0;
    LayerMask Layers;
    Rect Viewport{0, 0, 1, 1}; // in fractions of the screen
    bool IsMain = false;
    // Fill the viewport, or the whole screen, before this camera draws.
    std::optional<Color> Background;
    std::optional<Color> ScreenBackground;

    // The viewport in design pixels.
    Rect ScreenRect() const;

    Vector3 WorldToScreen(const Vector3& worldPoint) const;
    Vector3 ScreenToWorld(const Vector3& screenPoint) const;
    // From the near plane through the point.
    Ray ScreenRay(Vector2 screenPoint) const;

    // The unit vector to the left of a direction at a point, as this camera sees it: the way that a ribbon spreads to
    // face the camera. Zero if the direction points straight at it.
    Vector3 SideOf(const Vector3& point, const Vector3& direction) const;
    Matrix4 WorldToClip() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the width and height of what is seen at this distance, in world units.
    Vector2 HalfViewAt(float distance) const;
};
}
