#pragma once

#include "engine/math/Color.h"
#include "utility/SColor.h"

#include <algorithm>
#include <cmath>

namespace Utility::SceneKit
{
// Between the engine's colours and those of four bytes that the model stores.
inline SColor ToSColor(const Engine::Color& color)
{
    const auto toByte = [](float channel) { return SColor::Byte(std::lround(std::clamp(channel, 0.f, 1.f) * 255)); };
    return {toByte(color.R), toByte(color.G), toByte(color.B), toByte(color.A)};
}

inline Engine::Color ToColor(SColor color)
{
    return {color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f};
}
}
