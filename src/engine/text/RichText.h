#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads UTF-8 text with the tags <color=#…>, <#…>, <size=N> and <mspace=N>. A tag lasts until it is closed (</color>,
// </size>, </mspace>) or the text ends. Anything else in angle brackets is ordinary text.
namespace Engine
{
struct StyledCharacter
{
    char32_t Code = 0;      // U+FFFD for bytes that are not UTF-8
    std::size_t Offset = 0; // of its first byte in the text
    std::optional<Color> Tint;
    std::optional<float> Size;
    std::optional<float> FixedWidth;
};

std::vector<StyledCharacter> ParseText(std::string_view text, bool readTags);

// The text as a player reads it.
std::string WithoutTags(std::string_view text);
}
