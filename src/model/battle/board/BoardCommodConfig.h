#pragma once

#include "model/battle/board/AreaInfo.h"
#include "model/battle/board/MatchRule.h"
#include "utility/collections/OrderedMap.h"

#include <memory>

namespace GameEngine
{
struct ShapeConfig;

// A bomb that another bomb sets off uses the rotated area in place of its own.
struct RotateBombRule
{
    DESCRIBED(RotateBombRule);

    AreaType Original = AreaType::Horisontal;
    AreaType Rotated = AreaType::Horisontal;
};

// The board data that all levels share.
struct BoardCommodConfig
{
    AudioId ForwardMatchAudio;
    AudioId BackMatchAudio;
    AudioId ApplyMatchAudio;
    AudioId CancelMatchAudio;

    // These do not count towards a board's MinShapes.
    std::vector<MatchId> IgnoreForUniqueShapes;
    std::vector<std::shared_ptr<MatchRule>> MatchRules;
    // The ordinary piece of each resource.
    Utility::OrderedMap<ResourceId, std::shared_ptr<ShapeConfig>> CommonShapes;
    std::vector<RotateBombRule> BombRotateRules;

    // Each gives the first that fits, or null.
    const MatchRule* TryGetMatchRule(MatchId matchId) const;
    const RotateBombRule* TryGetRotateBombRule(AreaType areaType) const;
    const ShapeConfig* TryGetCommonShape(ResourceId resourceId) const;
};
}
