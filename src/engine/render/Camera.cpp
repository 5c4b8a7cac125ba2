/*
 * Keeps track of the enabled cameras and converts between world space, screen points and clip
 * space. OnEnable and OnDisable maintain a shared list, from which All and Main answer in drawing
 * order. The conversions rest on HalfViewAt, which gives the extent of the view at a distance for
 * both kinds of projection, so points, rays and the matrix agree with one another.
 */
#include "engine/render/Camera.h"

#include "engine/assets/ContentFields.h"
#include "engine/platform/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine
{
namespace
{
// A point in the camera's own plane has no place on a perspective screen. It is put far outside instead.
constexpr float SmallestView = 1e-6f;

// In the order of enabling. An entry can turn null, which All skips and OnDisable clears away.
std::vector<Ref<Camera>> enabledCameras;
}

DESCRIBE(Camera)
{
    BASE(Component);
    FIELDS(Orthographic, OrthographicSize, FieldOfView, Near, Far, Depth, Layers, Viewport, IsMain, Background);
}

std::vector<Camera*> Camera::All()
{
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& camera : enabledCameras)
        if (camera)
            cameras.push_back(camera.Get());
    // Being stable, the sort leaves cameras of equal Depth in the order in which they were
    // enabled.
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

Camera* Camera::Main()
{
    const std::vector<Camera*> cameras = All();
    const auto found = std::ranges::find_if(cameras, &Camera::IsMain);
    return found == cameras.end() ? nullptr : *found;
}

Rect Camera::ScreenRect() const
{
    return {Viewport.X * Screen::Width, Viewport.Y * Screen::Height, Viewport.Width * Screen::Width,
            Viewport.Height * Screen::Height};
}

Vector3 Camera::WorldToScreen(const Vector3& worldPoint) const
{
    const Vector3 seen = glm::inverse(Owner().Rotation()) * (worldPoint - Owner().Position());
    // Dividing by half the view gives -1 to 1, which becomes a fraction of the viewport. With an
    // orthographic half height of 6.4, a point 3.2 above the centre lands at 3.2 / 6.4 * 0.5 + 0.5
    // = 0.75 of its height.
    return {ScreenRect().PointAt(Vector2(seen) / HalfViewAt(seen.z) * 0.5f + 0.5f), seen.z};
}

Vector3 Camera::ScreenToWorld(const Vector3& screenPoint) const
{
    const Rect area = ScreenRect();
    // The lower bound avoids a division by zero when the viewport is empty.
    const Vector2 fromCenter = (Vector2(screenPoint) - area.Center()) / glm::max(area.Size() * 0.5f, SmallestView);
    return Owner().Position() + Owner().Rotation() * Vector3(fromCenter * HalfViewAt(screenPoint.z), screenPoint.z);
}

Ray Camera::ScreenRay(Vector2 screenPoint) const
{
    const Vector3 start = ScreenToWorld({screenPoint, Near});
    // The second point only serves to give the direction, so the distance of 10 does not limit the
    // ray.
    return {start, glm::normalize(ScreenToWorld({screenPoint, Near + 10}) - start)};
}

Vector3 Camera::SideOf(const Vector3& point, const Vector3& direction) const
{
    // An orthographic camera looks the same way at each point, while a perspective one looks from
    // its position.
    const Vector3 side = glm::cross(Orthographic ? Owner().Forward() : point - Owner().Position(), direction);
    const float length = glm::length(side);
    return length > 0 ? side / length : side;
}

Matrix4 Camera::WorldToClip() const
{
    // A frustum is defined by its extent at the near plane. The orthographic extent is the same at
    // any distance.
    const Vector2 half = HalfViewAt(Near);
    const Matrix4 projection = Orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, Near, Far)
                                            : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, Near, Far);
    return projection * glm::translate(glm::mat4_cast(glm::inverse(Owner().Rotation())), -Owner().Position());
}

void Camera::OnEnable()
{
    enabledCameras.emplace_back(this);
}

void Camera::OnDisable()
{
    std::erase_if(enabledCameras, [this](const Ref<Camera>& camera) { return !camera || camera == this; });
}

Vector2 Camera::HalfViewAt(float distance) const
{
    // At 60 degrees and a distance of 10 this is 10 * tan(30°), about 5.77. Behind the camera it
    // is negative.
    float height = Orthographic ? OrthographicSize : distance * std::tan(glm::radians(FieldOfView) / 2);
    if (std::abs(height) < SmallestView)
        height = SmallestView;
    const Rect area = ScreenRect();
    return {area.IsEmpty() ? height : height * area.Width / area.Height, height};
}
}
