#pragma once

#include "engine/math/Vector.h"

#include <optional>
#include <string_view>

namespace Engine
{
// Red, green, blue and alpha from 0 to 1, white by default. In content it is a text that Parse reads, such as
// '#RRGGBB', or a list of three or four numbers.
struct Color
{
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // #RGB, #RGBA, #RRGGBB or #RRGGBBAA.
    static std::optional<Color> Parse(std::string_view text);
    static Color FromVector(Vector4 vector) { return {vector.x, vector.y, vector.z, vector.w}; }

    Vector4 ToVector() const { return {R, G, B, A}; }
    Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    Color operator*(const Color& other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    bool operator==(const Color&) const = default;
};

// The fraction is not clamped.
Color Lerp(const Color& from, const Color& to, float fraction);
}

template <>
struct Utility::Binding<Engine::Color>
{
    static const ValueType& Type();
};
