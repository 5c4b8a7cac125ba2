/*
 * Angle, rounding and rotation helpers. FromEuler and ToEuler share one turning order, so a change
 * to either must be matched in the other.
 */
#include "engine/math/Math.h"

#include <climits>
#include <cmath>

namespace Engine
{
float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float DeltaAngle(float from, float to)
{
    // The remainder is taken from the nearest multiple of 360: from 350 to 10 is -340, which
    // becomes 20.
    return std::remainder(to - from, 360.f);
}

int RoundToInt(double value)
{
    // Casting NaN or an out-of-range double to int is undefined, so both are dealt with before the
    // cast.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(std::nearbyint(value), INT_MIN, INT_MAX));
}

Vector3 Normalized(Vector3 vector)
{
    const float length = glm::length(vector);
    return length > 1e-6f ? vector / length : Vector3(0);
}

Quaternion FromEuler(Vector3 degrees)
{
    const Vector3 angles = glm::radians(degrees);
    return glm::angleAxis(angles.y, Vector3(0, 1, 0)) * glm::angleAxis(angles.x, Vector3(1, 0, 0)) *
           glm::angleAxis(angles.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(Quaternion rotation)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // In FromEuler's order this entry is -sin(x). Rounding can push it just past 1, where asin
    // would give NaN.
    Vector3 angles(std::asin(std::clamp(-axes[2].y, -1.f, 1.f)), 0, 0);
    if (std::abs(axes[2].y) < 0.99999f)
    {
        angles.y = std::atan2(axes[2].x, axes[2].z);
        angles.z = std::atan2(axes[0].y, axes[1].y);
    }
    else // looking straight up or down, y and z turn about the same axis
        angles.y = std::atan2(-axes[0].z, axes[0].x);
    return glm::mod(glm::degrees(angles) + 360.f, 360.f);
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 z = Normalized(forward);
    if (z == Vector3(0))
        return {1, 0, 0, 0};
    Vector3 x = Normalized(glm::cross(up, z));
    // `up` lies along `forward`, so another axis stands in, chosen so that it cannot be parallel
    // too.
    if (x == Vector3(0))
        x = Normalized(glm::cross(std::abs(z.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(0, 1, 0), z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}
}
