// Any bytes as the kerning table of a baked font, which a player's copy of the game may hold damaged: the table is
// read as the font reads it when it is opened, and asked for the kerning of pairs of glyphs, as the text layout asks.
// A damaged part kerns nothing, and a pair's kerning is always the same, in whichever order the pairs are asked for.
#include "engine/text/KerningTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Engine::KerningTable table(std::vector<std::uint8_t>(data, data + size));
    // The glyphs that small tables name, their neighbours, and the largest that a font can have.
    constexpr unsigned glyphs[] = {0, 1, 2, 3, 4, 5, 36, 37, 65534, 65535};
    int kerning[std::size(glyphs)][std::size(glyphs)];
    for (std::size_t left = 0; left < std::size(glyphs); ++left)
        for (std::size_t right = 0; right < std::size(glyphs); ++right)
            kerning[left][right] = table.Between(glyphs[left], glyphs[right]);
    for (std::size_t left = std::size(glyphs); left-- > 0;)
        for (std::size_t right = std::size(glyphs); right-- > 0;)
            if (table.Between(glyphs[left], glyphs[right]) != kerning[left][right])
                __builtin_trap();
    return 0;
}
