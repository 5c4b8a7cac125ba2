#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/ship/DamageConfig.h"

namespace Game
{
// One shot or collision, the player's or an enemy's.
class DamageConfigWrapper : public PlainAsset<GameEngine::DamageConfig>
{
public:
    DESCRIBED(DamageConfigWrapper);

    float InitialDamage = 0;
    float ShakingRange = 0;
    float ReactionDelay = 0;

private:
    void Fill(Config& config) override { config = {InitialDamage, ShakingRange, ReactionDelay}; }
};
}
