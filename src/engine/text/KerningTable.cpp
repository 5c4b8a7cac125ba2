#include "engine/text/KerningTable.h"

namespace Engine
{
namespace
{
constexpr std::uint32_t VersionOne = 0x10000;
// Of the table, and of each subtable: its length, its kind and a word that we do not need.
constexpr std::size_t HeaderSize = 8;
constexpr std::uint16_t ListOfPairs = 0;
constexpr std::uint16_t GridOfClasses = 2;
}

KerningTable::KerningTable(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes))
{
    if (Long(0) != VersionOne)
        return;
    for (std::size_t subtable = HeaderSize; Long(subtable) > HeaderSize; subtable += Long(subtable))
    {
        if (Word(subtable + 4) == ListOfPairs)
            ReadPairs(subtable);
        else if (Word(subtable + 4) == GridOfClasses)
            _classSubtables.push_back(subtable);
    }
}

int KerningTable::Between(unsigned leftGlyph, unsigned rightGlyph) const
{
    // The pairs are the exceptions to the classes.
    if (const auto pair = _pairs.find(leftGlyph << 16 | rightGlyph); pair != _pairs.end())
        return pair->second;

    int kerning = 0;
    for (const std::size_t subtable : _classSubtables)
    {
        const std::size_t row = ClassOffset(subtable + Word(subtable + 10), leftGlyph);
        const std::size_t column = ClassOffset(subtable + Word(subtable + 12), rightGlyph);
        // A row's offset counts from the subtable, so one before the grid means that the glyph has no class.
        if (row >= Word(subtable + 14))
            kerning += std::int16_t(Word(subtable + row + column));
    }
    return kerning;
}

std::uint16_t KerningTable::Word(std::size_t offset) const
{
    return offset + 1 < _bytes.size() ? _bytes[offset] << 8 | _bytes[offset + 1] : 0;
}

void KerningTable::ReadPairs(std::size_t subtable)
{
    const std::size_t first = subtable + 2 * HeaderSize;
    for (std::size_t index = 0; index < Word(subtable + HeaderSize); ++index)
        _pairs[Long(first + 6 * index)] = std::int16_t(Word(first + 6 * index + 4));
}

std::size_t KerningTable::ClassOffset(std::size_t classes, unsigned glyph) const
{
    const unsigned index = glyph - Word(classes);
    return index < Word(classes + 2) ? Word(classes + 4 + 2 * index) : 0;
}
}
