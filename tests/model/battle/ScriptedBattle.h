#pragma once

#include "model/battle/core/Core.h"
#include "model/battle/enemies/GroupConfig.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "utility/Log.h"

namespace GameEngine
{
class WeaponPrototype;

// A battle in which nothing is left to chance, for tests of everything around the board. A step is half a second and
// every piece is red. The ship has a hull of 100, no shield, and a red gun that deals 30 for each Match().
// Change the configurations, then Start.
class ScriptedBattle
{
public:
    static constexpr MatchId RedKind{1};
    static constexpr ResourceId Red{11};
    static constexpr VisualId RedLook{21};

    ScriptedBattle();
    ScriptedBattle(const ScriptedBattle&) = delete;
    ~ScriptedBattle();

    std::shared_ptr<CoreConfig> Common = std::make_shared<CoreConfig>();
    std::shared_ptr<LevelConfig> Level = std::make_shared<LevelConfig>();
    std::shared_ptr<EpisodeConfig> Episode = std::make_shared<EpisodeConfig>();
    std::shared_ptr<User> Player;
    std::shared_ptr<WeaponPrototype> Gun;

    // A wave of one echelon that comes at once, one enemy a step.
    GroupConfig& AddWave(std::shared_ptr<MetaEntityConfig> enemy, int count = 1);

    template <class TConfig>
    TConfig& AddTask(decltype(TConfig::Amount) amount)
    {
        const auto task = std::make_shared<TConfig>();
        task->Amount = amount;
        Level->TaskConfigs.push_back(task);
        return *task;
    }

    // Both have a strength of 100. The ship holds its fire, and the asteroid hangs still.
    static std::shared_ptr<EnemyShipConfig> Ship();
    static std::shared_ptr<AsteroidConfig> Rock();
    static std::shared_ptr<DamageConfig> DamageOf(float amount);
    static FlagOperationHolder Increment(std::string flagName);

    // Ends the battle before, if there was one.
    void Start();
    void Tick(int steps = 1);
    // Plays three pieces of the bottom row.
    void Match();
    void Hit(MetaEnitity& enemy, float amount);

    Core* operator->() const { return _core; }
    float Hull() const;
    // 0 for a flag that does not exist.
    std::int64_t FlagValue(const std::string& name) const;

    template <class T = MetaEnitity>
    T& Enemy(int index = 0) const
    {
        return dynamic_cast<T&>(*_core->MetaEnitities.at(index));
    }

    // Every line that was logged since the fixture was made.
    std::vector<std::string> Logged;

private:
    std::shared_ptr<PlayerShipFit> MakeFit() const;

    Core* _core = nullptr;
};

// The text of the model's exception that an action throws.
std::string FailureOf(const std::function<void()>& action);
}
