#pragma once

#include "data-assets/base/RecordAsset.h"

namespace Game
{
// What the level tables of ships, shields and weapons share: one entry for each level, and at least one level.
template <class InfoWrapper>
struct LevelDataWrapper
{
    std::vector<InfoWrapper> LevelInfos;

    bool Validate(std::string& sb) const { return LevelInfos.empty() && Report(sb, "No level data"); }
};
}
