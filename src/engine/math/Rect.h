#pragma once

#include "engine/math/Vector.h"

namespace Engine
{
// An upright rectangle, from its bottom left corner. In content it is [x, y, width, height].
struct Rect
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    // The corners may come in any order.
    static Rect Between(Vector2 corner, Vector2 opposite);

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return PointAt({0.5f, 0.5f}); }
    // (0, 0) gives Min and (1, 1) gives Max.
    Vector2 PointAt(Vector2 fraction) const { return {X + Width * fraction.x, Y + Height * fraction.y}; }

    bool IsEmpty() const { return !(Width > 0 && Height > 0); }
    // The left and bottom edges belong to it; the right and top ones do not.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    // Empty if they do not overlap.
    Rect Intersection(const Rect& other) const;
    // The smallest rectangle that holds both.
    Rect Union(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};
}

template <>
struct Utility::Binding<Engine::Rect>
{
    static const ValueType& Type();
};
