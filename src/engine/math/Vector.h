#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The engine's vectors are glm's: x right, y up, z away from the viewer. In content they are lists of numbers, and a
// 3D vector may leave out its z, which then keeps its default.
namespace Engine
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
}

namespace Utility
{
class ValueType;
template <class T>
struct Binding;

template <glm::length_t Size>
struct Binding<glm::vec<Size, float>>
{
    static const ValueType& Type();
};
}
