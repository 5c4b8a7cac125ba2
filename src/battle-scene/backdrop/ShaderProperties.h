/*
 * Names the shader inputs that the backdrop's classes write, and turns a rectangle into the vector
 * that the _ST properties take.
 */
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/PropertyBlock.h"

namespace Game
{
// The material properties that the backdrop sets, looked up once.
struct ShaderProperties
{
    static inline const Engine::PropertyId _MainTex = "_MainTex";
    static inline const Engine::PropertyId _MainTex_ST = "_MainTex_ST";
    static inline const Engine::PropertyId _SecondTex = "_SecondTex";
    static inline const Engine::PropertyId _SecondTex_ST = "_SecondTex_ST";
    static inline const Engine::PropertyId _Cross = "_Cross";
    static constexpr std::string_view CROSS_ENABLED = "CROSS_ENABLED";

    // The size comes first and the position second: X 0.1, Y 0.2, Width 1, Height 0.5 gives {1,
    // 0.5, 0.1, 0.2}.
    static Engine::Vector4 ToScaleOffset(const Engine::Rect& rect) { return {rect.Width, rect.Height, rect.X, rect.Y}; }
};
}
