#pragma once

#include "model/battle/core/Ids.h"
#include "model/battle/core/LongLabel.h"
#include "model/battle/ship/DamageConfig.h"

#include <vector>

// The templates of enemy ships and asteroids.
namespace GameEngine
{
struct MetaEntityActionConfig;
struct MetaEntityTriggerConfig;

// One line of an enemy's script: when this, do these.
struct TriggerAction
{
    std::shared_ptr<MetaEntityTriggerConfig> TriggerConfig;
    std::vector<std::shared_ptr<MetaEntityActionConfig>> ActionConfigs;
};

// What both kinds have.
struct MetaEntityConfig
{
    virtual ~MetaEntityConfig() = default;

    std::vector<TriggerAction> TriggerActions;
    LongLabel Mask;
    // Before difficulty.
    float InitialStrength = 0;
    // It starts up to this far to either side of its lane.
    float MaxLineOffset = 0;
    float StartLineDistance = 0;
    // Distance a second.
    float Speed = 0;
    // Of a shot or a collision. Null is harmless.
    std::shared_ptr<GameEngine::DamageConfig> DamageConfig;
    AudioId DestroingAudio;

    float GetInitialStrength() const { return InitialStrength; }
    float GetInitialDamage() const { return DamageConfig ? DamageConfig->InitialDamage : 0; }
};

// What an enemy ship counts between two shots.
enum class FireIntervalType
{
    Time,
    MatchingCount,
    ResourceCount,
    HPLossPercentage // a fraction of its initial strength
};
ENUM_NAMES(FireIntervalType, Time, MatchingCount, ResourceCount, HPLossPercentage)

struct EnemyShipConfig : MetaEntityConfig
{
    GameEngine::VisualId VisualId;
    // These three are for the scene.
    float timeAtNodeArea = 0;
    float MainDistance = 0;
    float MaxMainOffset = 0;
    // Seconds of rest between two moves.
    float WaitInterval = 0;
    GameEngine::FireIntervalType FireIntervalType = GameEngine::FireIntervalType::Time;
    float FireIntervalValue = 0;
    AudioId PlayerHitAudio;
};

struct AsteroidConfig : MetaEntityConfig
{
    // Each asteroid draws one.
    std::vector<VisualId> VisualIdVariations;
    float MaxHeightOffset = 0;
    float PlayerShipCollisionDistance = 0;
    // A designer's note.
    std::string Type;
    AudioId PlayerShipCollisionAudio;
};
}
