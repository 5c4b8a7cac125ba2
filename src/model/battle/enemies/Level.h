#pragma once

#include "model/battle/core/Entity.h"
#include "model/battle/enemies/LevelConfig.h"

namespace GameEngine
{
class Group;
class ShapeGeneratorRule;

// The level during a battle: it runs the waves and the generator rules of its configuration.
class Level : public TickEntity
{
public:
    std::shared_ptr<const LevelConfig> Config;
    std::shared_ptr<const GameEngine::EpisodeConfig> EpisodeConfig;
    // The player's record on this level; null on the first try.
    std::shared_ptr<const GameEngine::LevelProgress> LevelProgress;
    std::vector<Group*> Groups;
    std::vector<ShapeGeneratorRule*> ShapeGeneratorRules;

    static Level* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const LevelConfig> config,
                         std::shared_ptr<const GameEngine::EpisodeConfig> episodeConfig);
    void Start();
    void Stop();

protected:
    void OnTick(float dt) override;
    void OnDestroyed() override;
};
}
