/*
 * Looks up the shared board rules by match id, area type or resource, with null for no match.
 */
#include "model/battle/board/BoardCommodConfig.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(RotateBombRule)
{
    FIELDS(Original, Rotated);
}

const MatchRule* BoardCommodConfig::TryGetMatchRule(MatchId matchId) const
{
    // Null entries in the list are skipped.
    for (const auto& rule : MatchRules)
        if (rule && rule->MatchId == matchId)
            return rule.get();
    return nullptr;
}

const RotateBombRule* BoardCommodConfig::TryGetRotateBombRule(AreaType areaType) const
{
    const auto found = std::ranges::find(BombRotateRules, areaType, &RotateBombRule::Original);
    return found != BombRotateRules.end() ? &*found : nullptr;
}

const ShapeConfig* BoardCommodConfig::TryGetCommonShape(ResourceId resourceId) const
{
    // A missing resource and one stored with a null piece both give null, so callers need a single
    // check.
    const auto* found = CommonShapes.Find(resourceId);
    return found ? found->get() : nullptr;
}
}
