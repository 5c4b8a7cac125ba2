/*
 * Answers which shapes a ray hits and which shapes overlap. Colliders enter one shared list as
 * they wake, and Running filters that list for CastRay. A ray is met with the object's plane, and
 * the point is carried into the object's own space, where the shape tests it. Overlap and bounds
 * work on the outline in world space instead.
 */
#include "engine/input/Collider.h"

#include "engine/assets/ContentFields.h"

#include <numbers>

namespace Engine
{
namespace
{
using Polygon = std::vector<Vector2>;

std::vector<Ref<Collider>> colliders;

// Positive when the point lies left of the line from `from` to `to`: for (0, 0) to (1, 0), the
// point (0, 1) gives 1. Zero means on the line.
float Side(Vector2 from, Vector2 to, Vector2 point)
{
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

// Counts the edges that a ray to the right of the point crosses.
bool Encloses(const Polygon& polygon, Vector2 point)
{
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const Vector2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
        // A corner exactly at the point's height counts as not above it, so a ray through a shared
        // corner isn't counted twice, and level edges never count. An edge going up is crossed
        // when the point is left of it, one going down when it is right.
        if ((from.y > point.y) != (to.y > point.y) && (Side(from, to, point) > 0) == (to.y > from.y))
            inside = !inside;
    }
    return inside;
}

// Two edges cross when each has its ends on different sides of the other. One outline wholly
// inside the other crosses nothing, so Overlaps tests for that separately.
bool EdgesCross(const Polygon& first, const Polygon& second)
{
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = 0; j < second.size(); ++j)
        {
            const Vector2 a = first[i], b = first[(i + 1) % first.size()];
            const Vector2 c = second[j], d = second[(j + 1) % second.size()];
            if ((Side(a, b, c) > 0) != (Side(a, b, d) > 0) && (Side(c, d, a) > 0) != (Side(c, d, b) > 0))
                return true;
        }
    return false;
}
}

DESCRIBE(Collider)
{
    BASE(Component);
    FIELDS(Offset, TakesPointer, IsTrigger);
}

DESCRIBE(BoxCollider)
{
    BASE(Collider);
    FIELDS(Size);
}

DESCRIBE(CircleCollider)
{
    BASE(Collider);
    FIELDS(Radius);
}

DESCRIBE(PolygonCollider)
{
    BASE(Collider);
    FIELDS(Points);
}

std::optional<float> CrossPlane(const Ray& ray, const SceneObject& object)
{
    const Matrix4& world = object.WorldMatrix();
    // The first two columns are the object's x and y axes in the world, so their cross product
    // stands upright on its plane. It needn't be of unit length, as its length cancels out in the
    // division below.
    const Vector3 normal = glm::cross(Vector3(world[0]), Vector3(world[1]));
    const float slope = glm::dot(normal, ray.Direction);
    if (slope == 0) // edge on, or scaled to nothing
        return std::nullopt;
    const float distance = glm::dot(normal, Vector3(world[3]) - ray.Origin) / slope;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

void Collider::Wake()
{
    colliders.emplace_back(this);
}

std::vector<Collider*> Collider::Running(LayerMask layers)
{
    // References that have become null go first, because the loop dereferences each one.
    std::erase(colliders, nullptr);
    std::vector<Collider*> running;
    for (const Ref<Collider>& collider : colliders)
        if (collider->IsRunning() && layers.Contains(collider->Owner().Layer()))
            running.push_back(collider.Get());
    return running;
}

std::vector<RayHit> Collider::CastRay(const Ray& ray, LayerMask layers)
{
    std::vector<RayHit> hits;
    for (Collider* collider : Running(layers))
        if (const auto distance = CrossPlane(ray, collider->Owner()))
        {
            const Vector3 point = ray.Origin + ray.Direction * *distance;
            if (collider->Contains(Vector2(collider->Owner().ToLocal(point)) - collider->Offset))
                hits.push_back({collider, point, *distance});
        }
    std::ranges::stable_sort(hits, {}, &RayHit::Distance);
    return hits;
}

bool Collider::Contains(Vector2 point) const
{
    return Encloses(Outline(), point);
}

std::vector<Vector2> Collider::WorldOutline() const
{
    Polygon corners = Outline();
    for (Vector2& corner : corners)
        corner = Owner().ToWorld(Vector3(corner + Offset, 0));
    return corners;
}

Rect Collider::Bounds() const
{
    const Polygon corners = WorldOutline();
    // Without corners the result is an empty rectangle at the object's position.
    Vector2 low = corners.empty() ? Vector2(Owner().Position()) : corners.front();
    Vector2 high = low;
    for (const Vector2 corner : corners)
    {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return Rect::Between(low, high);
}

bool Collider::Overlaps(const Collider& other) const
{
    const Polygon own = WorldOutline(), others = other.WorldOutline();
    // One corner of each is enough: if no edges cross, an outline lies either wholly inside the
    // other or wholly outside it.
    return !own.empty() && !others.empty() &&
           (Encloses(own, others.front()) || Encloses(others, own.front()) || EdgesCross(own, others));
}

std::vector<Vector2> BoxCollider::Outline() const
{
    const Vector2 half = Size / 2.f;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

bool BoxCollider::Contains(Vector2 point) const
{
    return Rect::Between(-Size / 2.f, Size / 2.f).Contains(point);
}

std::vector<Vector2> CircleCollider::Outline() const
{
    // Only overlap and bounds use these corners; a hit is tested against the true radius.
    constexpr int corners = 24;
    Polygon outline;
    for (int i = 0; i < corners; ++i)
    {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / corners;
        outline.push_back(Radius * Vector2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}
}
