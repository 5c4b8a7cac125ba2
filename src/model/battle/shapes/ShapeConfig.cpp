#include "model/battle/shapes/ShapeConfig.h"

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
    if (VisualIds.empty())
        return {};
    return VisualIds[std::clamp(currentHealth, 1, static_cast<int>(VisualIds.size())) - 1];
}

VisualId ShapeConfig::GetVisualId() const
{
    return VisualIds.empty() ? VisualId() : VisualIds.back();
}
}
