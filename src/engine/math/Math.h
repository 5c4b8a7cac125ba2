#pragma once

#include "engine/math/Vector.h"

#include <algorithm>

namespace Engine
{
inline float Clamp01(float value)
{
    return std::clamp(value, 0.f, 1.f);
}

// The fraction is not clamped.
template <class T>
    requires requires(T value) { value + (value - value) * 0.f; }
T Lerp(const T& from, const T& to, float fraction)
{
    return from + (to - from) * fraction;
}

// Where `value` lies between the two, from 0 to 1. It is 0 when they are equal.
float InverseLerp(float from, float to, float value);
// The shortest turn between two angles, from -180 to 180 degrees.
float DeltaAngle(float from, float to);
// Halves go to the even number, and what does not fit is clamped.
int RoundToInt(double value);
// Zero stays zero.
Vector3 Normalized(Vector3 vector);

// Euler angles are degrees about z, then x, then y. A positive z turns counter-clockwise on screen.
Quaternion FromEuler(Vector3 degrees);
// Each from 0 to 360.
Vector3 ToEuler(Quaternion rotation);
// Turns z towards `forward`.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
}
