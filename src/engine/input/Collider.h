#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

#include <optional>

namespace Engine
{
class Collider;

struct RayHit
{
    Collider* Target;
    Vector3 Point;
    float Distance;
};

// How far along the ray it meets the object's own x-y plane, if it does.
std::optional<float> CrossPlane(const Ray& ray, const SceneObject& object);

// A flat shape in its object's x-y plane, in world units, which pointers and rays can hit. For the pointer it
// lies as high as the renderer or sorting group on its object, or the nearest one above.
class Collider : public Component
{
public:
    DESCRIBED(Collider);

    Vector2 Offset{0};
    // Off for a shape that only rays and overlap tests should see.
    bool TakesPointer = true;
    bool IsTrigger = false;

    // The running colliders on those layers that the ray crosses, nearest first.
    static std::vector<RayHit> CastRay(const Ray& ray, LayerMask layers = {});
    static std::vector<Collider*> Running(LayerMask layers = {});

    // In world x and y.
    Rect Bounds() const;
    bool Overlaps(const Collider& other) const;

protected:
    void Wake() override;

private:
    // The shape's corners, without the offset.
    virtual std::vector<Vector2> Outline() const = 0;
    virtual bool Contains(Vector2 point) const;
    std::vector<Vector2> WorldOutline() const;
};

class BoxCollider : public Collider
{
public:
    DESCRIBED(BoxCollider);
    Vector2 Size{1};

private:
    std::vector<Vector2> Outline() const override;
    bool Contains(Vector2 point) const override;
};

class CircleCollider : public Collider
{
public:
    DESCRIBED(CircleCollider);
    float Radius = 0.5f;

private:
    std::vector<Vector2> Outline() const override;
    bool Contains(Vector2 point) const override { return glm::length(point) <= Radius; }
};

class PolygonCollider : public Collider
{
public:
    DESCRIBED(PolygonCollider);
    std::vector<Vector2> Points;

private:
    std::vector<Vector2> Outline() const override { return Points; }
};
}
