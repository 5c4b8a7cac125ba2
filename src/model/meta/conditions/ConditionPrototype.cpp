/*
 * Holds what conditions share: the depth limit that stops endless nesting, the handling of an
 * absent condition, and a condition that is never met.
 */
#include "model/meta/conditions/ConditionPrototype.h"

#include "utility/GameEngineException.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ConditionPrototype)
{
    BASE(Prototype);
    FIELD(VisualId);
}

void ConditionPrototype::CheckDepth(int& depth) const
{
    // Raises the caller's own variable, so whatever it passes on is one level deeper. A depth
    // equal to MaxDepth still passes; the next one throws.
    if (++depth > MaxDepth)
        throw GameEngineException("Max condition depth reached: {0} | {1}", Guid, EntityNameKey());
}

bool IsUnsetOrMet(const std::shared_ptr<ConditionPrototype>& condition, const User& user)
{
    // No condition means no restriction.
    return !condition || condition->IsMet(user);
}

DESCRIBE(ComingSoonConditionPrototype)
{
    BASE(ConditionPrototype);
}

bool ComingSoonConditionPrototype::IsMet(const User& user, int depth) const
{
    CheckDepth(depth);
    return false;
}
}
