/*
 * Describes the figures of a hit for JSON and makes pooled Damage records from them, scaled by
 * both multipliers.
 */
#include "model/battle/ship/DamageConfig.h"

#include "model/battle/enemies/Difficulty.h"
#include "model/battle/ship/Damage.h"
#include "utility/json/Fields.h"
#include "utility/pools/ClassPool.h"
#include "utility/text/Format.h"

namespace GameEngine
{
DESCRIBE(DamageConfig)
{
    FIELDS(InitialDamage, ShakingRange, ReactionDelay);
}

Damage* DamageConfig::GetPooledDamage(BaseEntity* source, float mult, std::optional<float> damageMult) const
{
    // Init throws on a negative amount, and the owner then returns the record to its pool. On
    // success release() passes that duty to the caller.
    PooledDamage damage(SimpleClassPool<Damage>::Get());
    const float base = DifficultyExtensions::ApplyMult(InitialDamage, damageMult);
    damage->Init(base * mult, ShakingRange, ReactionDelay, source);
    return damage.release();
}

std::string DamageConfig::ToString() const
{
    return Utility::Format("Damage ({0})", InitialDamage);
}
}
