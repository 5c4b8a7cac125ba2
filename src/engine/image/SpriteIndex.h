#pragma once

#include "utility/json/Described.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{
// The baker's list of what it made: the pictures, and where each sprite lies on them. It is all that is read until
// something is drawn.
struct SpriteIndex
{
    DESCRIBED(SpriteIndex);

    // Relative to the baked folder.
    static constexpr const char* FileName = "art/index.json";

    struct Entry
    {
        DESCRIBED(Entry);
        std::string Name;              // "art/board/crate"
        std::array<int, 4> Area{};     // left, top, width and height on the page, in its pixels
        std::array<float, 2> Size{};   // design pixels
        std::array<float, 2> Pivot{};  // fractions of the size, from the bottom left
        std::array<float, 4> Border{}; // left, top, right and bottom, in design pixels
        bool Opaque = false;           // nothing behind it shows through
    };

    struct Page
    {
        DESCRIBED(Page);
        std::string File; // relative to the baked folder
        int Width = 0;
        int Height = 0;
        bool IsAtlas = false;
        bool Repeats = false;
        std::vector<Entry> Sprites;
    };

    std::vector<Page> Pages;
};
}
