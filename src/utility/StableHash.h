#pragma once

#include <cstdint>
#include <string_view>

namespace Utility
{
// FNV-1a: the same on every run and every machine, which std::hash need not be, so it may name what is kept on disk.
// A hash may be carried on over several texts.
constexpr std::uint64_t StableHash(std::string_view text, std::uint64_t hash = 14695981039346656037ull)
{
    for (const char letter : text)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
    return hash;
}
}
