/*
 * Lists the fields by which a kind of piece is described for JSON, and chooses its picture from
 * its health.
 */
#include "model/battle/shapes/ShapeConfig.h"

#include "utility/collections/ListAccess.h"
#include "utility/json/Fields.h"

namespace GameEngine
{
DESCRIBE(ShapeConfig)
{
    FIELDS(EntityNameKey, Mask, MatchId, Health, VisualIds);
    FIELDS(CanStart, CanFall, CanBeRaplaced, CanBeShuffled, IgnoreExplosions, IgnoreNearActions, AlwaysAvailable,
           DestroyOnBottom, IsMoveable);
    FIELDS(ResourceValue, AuxResourceValue);
    FIELDS(IsBomb, BombAreaInfo, BombActivationAudio, IsConverter, ConverterAreaInfo);
}

VisualId ShapeConfig::GetVisualId(int currentHealth) const
{
    // Health 3 reads index 2; zero or less reads index 0, as health 1 does.
    return Utility::GetClamped(VisualIds, std::max(currentHealth, 1) - 1);
}

VisualId ShapeConfig::GetVisualId() const
{
    // Calling back() on an empty vector is undefined, hence the default id.
    return VisualIds.empty() ? VisualId() : VisualIds.back();
}
}
