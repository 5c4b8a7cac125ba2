#pragma once

#include "model/meta/conditions/ConditionPrototype.h"

#include <optional>

namespace GameEngine
{
// A condition whose answer changes only with the profile, so that it may be remembered. The answer is kept on the
// condition and not per player, so the cache suits only a process with one player. It is off until switched on, and
// the server must leave it off.
class CachedConditionPrototype : public ConditionPrototype
{
public:
    DESCRIBED(CachedConditionPrototype);

    static bool UseCache() { return _useCache; }
    // Switching it off forgets every answer.
    static void SetUseCache(bool useCache);
    // For every condition in the database. While the cache is on, the client calls it whenever its user changes.
    static void InvalidateAllCache();
    void InvalidateCache() { _cachedValue.reset(); }

    bool IsMet(const User& user, int depth = 0) const override;

    // Stores a value into one of the condition's fields, which changes its answer.
    template <class T>
    void SetProperty(T& field, T value)
    {
        field = std::move(value);
        InvalidateCache();
    }

protected:
    // `depth` already counts the check itself.
    virtual bool Check(const User& user, int depth) const = 0;

private:
    static inline bool _useCache = false;
    mutable std::optional<bool> _cachedValue;
};
}
