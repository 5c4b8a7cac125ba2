#pragma once

#include "model/battle/scripting/BoolComprasion.h"
#include "model/meta/conditions/ConditionPrototype.h"
#include "utility/Errors.h"

#include <ranges>
#include <vector>

namespace GameEngine
{
// Combines conditions, asking only as many as the answer needs. With none it is never met.
class MultiConditionPrototype : public ConditionPrototype
{
public:
    DESCRIBED(MultiConditionPrototype);

    GameEngine::BoolComprasion BoolComprasion = GameEngine::BoolComprasion::AllTrue;
    std::vector<std::shared_ptr<ConditionPrototype>> Conditions;

    bool IsMet(const User& user, int depth = 0) const override;

    // The answer of each part in turn, each asked only when the sequence is read that far.
    auto EvaluateConditions(const User& user, int depth) const
    {
        return Conditions | std::views::transform([&user, depth](const std::shared_ptr<ConditionPrototype>& condition) {
                   return Utility::Require(condition, "A part of a multi-condition").IsMet(user, depth);
               });
    }
};
}
