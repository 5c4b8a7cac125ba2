#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine
{
// A font's 'kern' table in its version 1 layout, which is the one that Play has and FreeType does not read.
class KerningTable
{
public:
    KerningTable() = default;
    // A table of another version, or the damaged part of one, kerns nothing.
    explicit KerningTable(std::vector<std::uint8_t> bytes);

    // In the font's own units.
    int Between(unsigned leftGlyph, unsigned rightGlyph) const;

private:
    // Big-endian; 0 beyond the end.
    std::uint16_t Word(std::size_t offset) const;
    std::uint32_t Long(std::size_t offset) const { return std::uint32_t(Word(offset)) << 16 | Word(offset + 2); }

    void ReadPairs(std::size_t subtable);
    std::size_t ClassOffset(std::size_t classes, unsigned glyph) const;

    std::vector<std::uint8_t> _bytes;
    std::unordered_map<std::uint32_t, std::int16_t> _pairs;
    std::vector<std::size_t> _classSubtables;
};
}
