#include "model/meta/conditions/MultiConditionPrototype.h"

#include "utility/Errors.h"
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
    CheckDepth(depth);
    const auto evaluate = [&](const std::shared_ptr<ConditionPrototype>& condition) {
        return Utility::Require(condition, "A part of a multi-condition").IsMet(user, depth);
    };
    return BoolComprasions::Check(Conditions, BoolComprasion, evaluate);
}
}
