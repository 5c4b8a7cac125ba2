#pragma once

#include "model/battle/enemies/MetaEnitity.h"

namespace GameEngine
{
// Drifts straight down its lane, and hits the player's ship unless it is shot first.
class Asteroid final : public MetaEnitity
{
public:
    std::shared_ptr<const AsteroidConfig> Config;
    // Drawn when it starts.
    GameEngine::VisualId VisualId;

    static Asteroid* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const AsteroidConfig> config);

    const MetaEntityConfig& BaseConfig() const override { return *Config; }
    std::string ToString() const override;

private:
    void OnStart() override;
    void OnTick(float dt) override;
};
}
