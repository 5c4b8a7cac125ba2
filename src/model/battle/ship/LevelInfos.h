#pragma once

#include "utility/Errors.h"

#include <vector>

namespace GameEngine
{
// The entry of one level of a ship, shield or weapon. A level that the list does not have throws.
template <class Info>
const Info& LevelInfoAt(const std::vector<Info>& levelInfos, long level)
{
    if (level < 0 || level >= std::ssize(levelInfos))
        throw Utility::ArgumentOutOfRangeException("There is no level " + std::to_string(level) + " among " +
                                                   std::to_string(levelInfos.size()));
    return levelInfos[level];
}
}
