#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/ship/WeaponAbilityConfig.h"

namespace Game
{
class ShapeConfigWrapper;

// A side effect that a weapon has at some level.
class WeaponAbilityConfigWrapper : public RecordAsset<GameEngine::WeaponAbilityConfig>
{
public:
    DESCRIBED(WeaponAbilityConfigWrapper);

    int DisplayLevel = 0;

protected:
    void Fill(Config& config) override { config.DisplayLevel = DisplayLevel; }
};

// Puts a piece on the board whenever the weapon has accepted enough.
class ShapeSpawnAbilityConfigWrapper : public KindOf<GameEngine::ShapeSpawnAbilityConfig, WeaponAbilityConfigWrapper>
{
public:
    DESCRIBED(ShapeSpawnAbilityConfigWrapper);

    float ResourceToTrigger = 0;
    Engine::AssetRef<ShapeConfigWrapper> SpawnShape;

private:
    void FillOwn(GameEngine::ShapeSpawnAbilityConfig& config) override;
};
}
