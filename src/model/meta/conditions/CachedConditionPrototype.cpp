/*
 * Remembers a condition's answer while the shared cache switch is on, and otherwise runs Check on
 * each call.
 */
#include "model/meta/conditions/CachedConditionPrototype.h"

#include "model/meta/database/Database.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(CachedConditionPrototype)
{
    BASE(ConditionPrototype);
}

void CachedConditionPrototype::SetUseCache(bool useCache)
{
    // Only a change from on to off clears the answers, so none of them can resurface when the
    // cache is switched on again.
    if (std::exchange(_useCache, useCache) && !useCache)
        InvalidateAllCache();
}

void CachedConditionPrototype::InvalidateAllCache()
{
    for (const auto& condition : Database::Get<CachedConditionPrototype>())
        condition->InvalidateCache();
}

bool CachedConditionPrototype::IsMet(const User& user, int depth) const
{
    // Counted before the cache is consulted, so nesting that is too deep throws even when an
    // answer is stored. A call at depth 0 reaches Check with 2.
    CheckDepth(depth);
    if (_useCache && _cachedValue)
        return *_cachedValue;

    // The check itself counts as one more level.
    CheckDepth(depth);
    const bool met = Check(user, depth);
    if (_useCache)
        _cachedValue = met;
    return met;
}
}
