#pragma once

#include "engine/math/Color.h"

namespace Engine
{
class Texture;

// The programs of the graphics card. They are few and short because the usual renderer is a software one: whatever
// can be worked out per corner (tints, scrolling, additive blending) is, and then shares the plain program's batches.
enum class Program
{
    Plain,
    CrossFade,
    ColorFix,
    Text
};

// What a shape is filled with. The default is a flat colour.
struct Paint
{
    // The part that the graphics card has to be told. Shapes that agree on it can be drawn in one call.
    struct State
    {
        Engine::Program Program = Program::Plain;
        const Texture* Main = nullptr; // none: white
        const Texture* Second = nullptr;
        Vector4 SecondPlacement{1, 1, 0, 0}; // scale and offset from the main texture's coordinates to the second's
        Vector4 Values{0, 0, 0, 0};          // CrossFade: x is the share of the second. ColorFix: see Material.h

        bool operator==(const State&) const = default;
    };

    State Shared;
    Color Tint;
    Vector4 Placement{1, 1, 0, 0}; // scale and offset of the corners' texture coordinates
    bool Additive = false;
    Vector2 Edge{0, 0}; // Text: scale and offset from a sampled distance to coverage
};
}
