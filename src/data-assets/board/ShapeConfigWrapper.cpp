/*
 * Describes the piece assets and copies a piece into the config that the model reads, with
 * references to other assets turned into ids, masks or plain values. It also picks the picture for
 * a given health.
 */
#include "data-assets/board/ShapeConfigWrapper.h"

#include "data-assets/audio/AudioRef.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "utility/collections/ListAccess.h"

namespace Game
{
DESCRIBE(ResourceValueWrapper)
{
    FIELDS(ResourceId, Amount);
}

DESCRIBE(ShapeConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(EntityNameKey, Mask, MatchId, Health, VisualIds);
    FIELDS(CanStart, CanFall, CanBeRaplaced, CanBeShuffled, IgnoreExplosions, IgnoreNearActions, AlwaysAvailable,
           DestroyOnBottom, IsMoveable);
    FIELDS(ResourceValue, AuxResourceValue, IsBomb, BombAreaInfo, BombActivationAudio, IsConverter, ConverterAreaInfo);
}

ShapeVisualIdWrapper* ShapeConfigWrapper::GetVisualId(int currentHealth) const
{
    // Health 1 is index 0. With three pictures, health 0 is raised to 1 and gives index 0, while
    // health 5 gives index 4, which is clamped to 2.
    return Utility::GetClamped(VisualIds, std::max(currentHealth, 1) - 1).Get();
}

void ShapeConfigWrapper::Fill(Config& config)
{
    config.EntityNameKey = EntityNameKey.empty() ? "NoNameAbility" : EntityNameKey;
    // Mask and MatchId are read straight through their references, so both must be set before a
    // fill; BombActivationAudio goes through GetIdSafe instead.
    config.Mask = Mask->Mask();
    config.MatchId = MatchId->GetId();
    config.Health = Health;
    Utility::Unwrap(VisualIds, config.VisualIds);

    config.CanStart = CanStart;
    config.CanFall = CanFall;
    config.CanBeRaplaced = CanBeRaplaced;
    config.CanBeShuffled = CanBeShuffled;
    config.IgnoreExplosions = IgnoreExplosions;
    config.IgnoreNearActions = IgnoreNearActions;
    config.AlwaysAvailable = AlwaysAvailable;
    config.DestroyOnBottom = DestroyOnBottom;
    config.IsMoveable = IsMoveable;

    config.ResourceValue = ResourceValue.Unwrap();
    Utility::Unwrap(AuxResourceValue, config.AuxResourceValue);

    config.IsBomb = IsBomb;
    config.BombAreaInfo = BombAreaInfo;
    config.BombActivationAudio = GetIdSafe(BombActivationAudio);
    config.IsConverter = IsConverter;
    config.ConverterAreaInfo = ConverterAreaInfo;
}
}
