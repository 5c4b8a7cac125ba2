/*
 * Answers a combined condition by handing its lazily asked parts to the configured boolean
 * comparison.
 */
#include "model/meta/conditions/MultiConditionPrototype.h"

#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(MultiConditionPrototype)
{
    BASE(ConditionPrototype);
    FIELDS(BoolComprasion, Conditions);
}

bool MultiConditionPrototype::IsMet(const User& user, int depth) const
{
    // Must come first: it takes the depth by reference, and EvaluateConditions copies that depth
    // for the parts.
    CheckDepth(depth);
    return BoolComprasions::Check(EvaluateConditions(user, depth), BoolComprasion);
}
}
