#pragma once

#include <cstdint>
#include <functional>

namespace Game
{
// A hash of some values, in order, for noticing that an asset was edited.
template <class... Values>
int DataHash(const Values&... values)
{
    constexpr auto Factor = static_cast<std::uint32_t>(-1521134295);
    std::uint32_t hash = 17;
    ((hash = hash * Factor + static_cast<std::uint32_t>(std::hash<Values>()(values))), ...);
    return static_cast<int>(hash);
}
}
