#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/enemies/MetaEntityConfig.h"

// The assets of enemy ships and asteroids. GameEngine::MetaEntityConfig says what each field means.
namespace Game
{
class AsteroidVisualIdWrapper;
class AudioRef;
class DamageConfigWrapper;
class EnemyShipVisualIdWrapper;
class LabelMaskWrapper;
class MetaEntityActionConfigWrapper;
class MetaEntityTriggerConfigWrapper;

// One line of an enemy's script: when this, do these.
struct TriggerActionWrapper
{
    DESCRIBED(TriggerActionWrapper);

    Engine::AssetRef<MetaEntityTriggerConfigWrapper> TriggerConfig;
    std::vector<Engine::AssetRef<MetaEntityActionConfigWrapper>> ActionConfigs;

    GameEngine::TriggerAction Unwrap() const;
    GameEngine::TriggerAction GetConfig() const { return Unwrap(); }
};

class MetaEntityConfigWrapper : public RecordAsset<GameEngine::MetaEntityConfig>
{
public:
    DESCRIBED(MetaEntityConfigWrapper);

    std::vector<TriggerActionWrapper> TriggerActions;
    Engine::AssetRef<LabelMaskWrapper> Mask;
    float InitialStrength = 0;
    float MaxLineOffset = 0;
    float StartLineDistance = 0;
    float Speed = 0;
    // A harmless enemy has a damage of 0.
    Engine::AssetRef<DamageConfigWrapper> Damage;
    Engine::AssetRef<AudioRef> DestroingAudio;

    std::shared_ptr<Config> GetBaseConfig() { return GetConfig(); }

protected:
    void Fill(Config& config) override;
};

class EnemyShipConfigWrapper : public KindOf<GameEngine::EnemyShipConfig, MetaEntityConfigWrapper>
{
public:
    DESCRIBED(EnemyShipConfigWrapper);

    Engine::AssetRef<EnemyShipVisualIdWrapper> VisualId;
    float MainDistance = 0;
    float MaxMainOffset = 0;
    float WaitInterval = 0;
    GameEngine::FireIntervalType FireIntervalType = GameEngine::FireIntervalType::Time;
    // Between two shots: seconds, matches, resources, or the share of its strength that it loses (0.33 is a third).
    float FireInterval = 0;
    Engine::AssetRef<AudioRef> PlayerHitAudio;

private:
    void FillOwn(GameEngine::EnemyShipConfig& config) override;
};

class AsteroidConfigWrapper : public KindOf<GameEngine::AsteroidConfig, MetaEntityConfigWrapper>
{
public:
    DESCRIBED(AsteroidConfigWrapper);

    float MaxHeightOffset = 0;
    float PlayerShipCollisionDistance = 0;
    std::vector<Engine::AssetRef<AsteroidVisualIdWrapper>> VisualIdVariatons;
    Engine::AssetRef<AudioRef> PlayerShipCollisionAudio;

private:
    void FillOwn(GameEngine::AsteroidConfig& config) override;
};
}
