#pragma once

#include "engine/assets/Lazy.h"
#include "engine/math/Rect.h"

#include <memory>
#include <string>

namespace Engine
{
class Texture;

// The edges of a nine-sliced sprite that keep their size when it is stretched, in design pixels.
struct SpriteBorder
{
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
};

// A named part of a texture, with the size and pivot that its artist gave it (docs/ART.md). None of this needs a
// window.
struct Sprite
{
    // The baked sprite of a name such as "art/kit/panel". It is the same object on every call; an unknown name throws.
    static std::shared_ptr<const Sprite> Load(const std::string& name);
    // All of a texture, one design pixel to each of its own. Like a baked sprite it stays for good.
    static const Sprite& Covering(const std::shared_ptr<const Engine::Texture>& texture);

    std::string Name;
    std::shared_ptr<const Engine::Texture> Texture;
    Rect TextureArea;          // in the texture's pixels, from its bottom left
    Vector2 Size{0, 0};        // in design pixels
    Vector2 Pivot{0.5f, 0.5f}; // in fractions of the size, from the bottom left
    SpriteBorder Border;
    bool Opaque = false; // nothing behind it shows through

    // TextureArea in texture coordinates.
    Rect Uv() const;
    // The size in world units.
    Vector2 WorldSize() const;
};

template <>
const Sprite& LoadResource<Sprite>(const std::string& path);
}
