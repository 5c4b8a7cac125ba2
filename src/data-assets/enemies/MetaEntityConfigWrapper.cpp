/*
 * Builds the records of enemy ships and asteroids, together with the scripts that drive them. The
 * base Fill writes what both kinds share, and each FillOwn adds only the fields of its kind.
 * Triggers, actions and damage are unwrapped from their own assets, while visuals and sounds go
 * into the record as ids.
 */
#include "data-assets/enemies/MetaEntityConfigWrapper.h"

#include "data-assets/audio/AudioRef.h"
#include "data-assets/items/DamageConfigWrapper.h"
#include "data-assets/scripting/ActionWrappers.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/scripting/TriggerWrappers.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(TriggerActionWrapper)
{
    FIELDS(TriggerConfig, ActionConfigs);
}

GameEngine::TriggerAction TriggerActionWrapper::Unwrap() const
{
    // A new line on every call, so the caller may change it without touching this wrapper.
    GameEngine::TriggerAction line;
    line.TriggerConfig = Utility::UnwrapSafe(TriggerConfig);
    Utility::Unwrap(ActionConfigs, line.ActionConfigs);
    return line;
}

DESCRIBE(MetaEntityConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(TriggerActions, Mask, InitialStrength, MaxLineOffset, StartLineDistance, Speed, Damage, DestroingAudio);
}

void MetaEntityConfigWrapper::Fill(Config& config)
{
    Utility::Unwrap(TriggerActions, config.TriggerActions);
    // The record keeps the mask's value rather than the asset, and Mask must be set.
    config.Mask = Mask->Mask();
    config.InitialStrength = InitialStrength;
    config.MaxLineOffset = MaxLineOffset;
    config.StartLineDistance = StartLineDistance;
    config.Speed = Speed;
    // Damage must be set even for a harmless enemy, which needs an asset whose damage is 0.
    config.DamageConfig = Damage->GetConfig();
    config.DestroingAudio = GetIdSafe(DestroingAudio);
}

DESCRIBE(EnemyShipConfigWrapper)
{
    BASE(MetaEntityConfigWrapper);
    FIELDS(VisualId, MainDistance, MaxMainOffset, WaitInterval, FireIntervalType, FireInterval, PlayerHitAudio);
}

void EnemyShipConfigWrapper::FillOwn(GameEngine::EnemyShipConfig& config)
{
    config.VisualId = GetIdSafe(VisualId);
    config.MainDistance = MainDistance;
    config.MaxMainOffset = MaxMainOffset;
    config.WaitInterval = WaitInterval;
    config.FireIntervalType = FireIntervalType;
    // The number has no unit of its own and must travel with the type above: 3 may be three
    // seconds or three matches.
    config.FireIntervalValue = FireInterval;
    config.PlayerHitAudio = GetIdSafe(PlayerHitAudio);
}

DESCRIBE(AsteroidConfigWrapper)
{
    BASE(MetaEntityConfigWrapper);
    FIELDS(MaxHeightOffset, PlayerShipCollisionDistance, VisualIdVariatons, PlayerShipCollisionAudio);
}

void AsteroidConfigWrapper::FillOwn(GameEngine::AsteroidConfig& config)
{
    config.MaxHeightOffset = MaxHeightOffset;
    config.PlayerShipCollisionDistance = PlayerShipCollisionDistance;
    // The record gets a list of variations here, where an enemy ship has a single visual.
    Utility::Unwrap(VisualIdVariatons, config.VisualIdVariations);
    config.PlayerShipCollisionAudio = GetIdSafe(PlayerShipCollisionAudio);
}
}
