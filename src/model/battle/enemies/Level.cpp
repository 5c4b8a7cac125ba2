/*
 * Turns a level's configuration into running groups and shape generator rules. Create stores the
 * configurations, and Start looks up the player's record, settles the difficulty, then builds and
 * starts both lists. Ticks go on to the groups alone, while stopping and destruction reach groups
 * and rules alike.
 */
#include "model/battle/enemies/Level.h"

#include "model/battle/core/Core.h"
#include "model/battle/enemies/Group.h"
#include "model/battle/shapes/ShapeGeneratorRule.h"
#include "model/meta/profile/User.h"

namespace GameEngine
{
using Utility::Require;

Level* Level::Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const LevelConfig> config,
                     std::shared_ptr<const GameEngine::EpisodeConfig> episodeConfig)
{
    Require(config, "The LevelConfig");
    Level* level = Init<Level>(entityCreateArgs);
    level->Config = std::move(config);
    level->EpisodeConfig = std::move(episodeConfig);
    level->LevelProgress = nullptr;
    return level;
}

void Level::Start()
{
    const auto& episode = Require(EpisodeConfig, "The level's episode");
    // The level's modifiers replace the episode's as a whole, while the activation settings of
    // both are combined with the defaults.
    const auto& mods = Config->DifficultyModConfig ? Config->DifficultyModConfig : episode.DifficultyModConfig;
    const auto settings =
        Config->DifficultyActivationSettings | (episode.DifficultyActivationSettings | DifficultyActivationSettings());

    // The key includes LevelNodeGuid, so SetRuntimeData must have filled it in before the level
    // starts.
    const auto* record = Require(Core->User, "The battle's user").Levels.Find({episode.Guid, Config->LevelNodeGuid});
    LevelProgress = record ? *record : nullptr;

    for (const LevelGroup& entry : Config->LevelGroups)
    {
        // A disabled entry creates no group, so positions in Groups need not match those in
        // LevelGroups.
        if (!entry.Enabled)
            continue;
        const auto& difficulty = entry.DifficultyConfig ? entry.DifficultyConfig : episode.DifficultyConfig;
        Groups.push_back(Group::Create(this, entry.GroupConfig));
        Groups.back()->Start(difficulty.get(), mods.get(), settings);
    }

    for (const auto& ruleConfig : Config->ShapeGeneratorRuleConfigs)
    {
        ShapeGeneratorRules.push_back(ShapeGeneratorRule::Create(this, ruleConfig));
        ShapeGeneratorRules.back()->Start();
    }
}

void Level::Stop()
{
    for (Group* group : Groups)
        group->Stop();
    for (ShapeGeneratorRule* rule : ShapeGeneratorRules)
        rule->Stop();
}

void Level::OnTick(float dt)
{
    for (Group* group : Groups)
        group->Tick(dt);
}

void Level::OnDestroyed()
{
    DestroyToPoolExt(Groups);
    DestroyToPoolExt(ShapeGeneratorRules);
}
}
