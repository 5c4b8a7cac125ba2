#pragma once

#include "utility/json/Described.h"

#include <cstdint>
#include <string_view>

namespace Engine
{
// Layers choose what a camera draws and what a ray can hit. Content names them; each new name takes the next of 32
// numbers. Layer 0 is "default".
int LayerNamed(std::string_view name);

// A set of layers. In content it is a name, a list of names, or "all".
struct LayerMask
{
    DESCRIBED(LayerMask);

    std::uint32_t Bits = ~0u;

    static LayerMask Of(int layer) { return {1u << (layer & 31)}; }
    bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }
    bool operator==(const LayerMask&) const = default;
};
}
