/*
 * Reads rectangles from four numbers and combines them through their corners. Intersection and
 * Union both finish in Between, which sorts the corners and so never gives a negative size.
 */
#include "engine/math/Rect.h"

#include "utility/json/Json.h"

namespace Engine
{
namespace
{
struct RectType final : Utility::Converter<Rect>
{
    void ReadValue(Rect& value, const Utility::Node& node, Utility::Reader& reader) const override
    {
        const auto numbers = Utility::ReadValue<Vector4>(node, reader);
        value = {numbers.x, numbers.y, numbers.z, numbers.w};
    }
};
}

Rect Rect::Between(Vector2 corner, Vector2 opposite)
{
    return {std::min(corner.x, opposite.x), std::min(corner.y, opposite.y), std::abs(opposite.x - corner.x),
            std::abs(opposite.y - corner.y)};
}

bool Rect::Contains(Vector2 point) const
{
    return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
}

bool Rect::Overlaps(const Rect& other) const
{
    // Strict comparisons: rectangles that merely share an edge do not overlap.
    return X < other.X + other.Width && other.X < X + Width && Y < other.Y + other.Height && other.Y < Y + Height;
}

Rect Rect::Intersection(const Rect& other) const
{
    const Vector2 min = glm::max(Min(), other.Min());
    // Without the outer max, Between would swap the corners of a gap into a real area. For x spans
    // 0 to 2 and 5 to 6, the upper end 2 is raised to 5, giving width 0.
    return Between(min, glm::max(min, glm::min(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const
{
    return Between(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}
}

const Utility::ValueType& Utility::Binding<Engine::Rect>::Type()
{
    return InstanceOf<Engine::RectType>();
}
