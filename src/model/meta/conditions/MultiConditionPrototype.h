#pragma once

#include "model/battle/scripting/BoolComprasion.h"
#include "model/meta/conditions/ConditionPrototype.h"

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
};
}
