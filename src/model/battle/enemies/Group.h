#pragma once

#include "model/battle/core/UnmanagedEntity.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/battle/enemies/GroupConfig.h"

namespace GameEngine
{
class Echelon;
class Level;
class MetaEnitity;

// One wave during a battle. It waits for its start condition, releases its echelons one after another, and tells the
// rest of the level how far it is through flags. It keeps track of its enemies, which outlive their echelon.
class Group : public UnmanagedTickEntity
{
public:
    std::shared_ptr<const GroupConfig> Config;
    Echelon* CurrentEchelon = nullptr;
    GameEngine::Level* Level = nullptr;
    std::vector<MetaEnitity*> AliveObjects;
    bool Started = false;
    bool FullDestroy = false;
    float StartTime = 0;
    float StartConditionPassTime = 0;
    bool StartConditionPassed = false;
    // Released so far.
    int EchelonCount = 0;
    std::optional<float> DamageMult;
    std::optional<float> StrengthMult;

    static Group* Create(GameEngine::Level* level, std::shared_ptr<const GroupConfig> config);
    void Start(const DifficultyConfig* difficultyConfig, const DifficultyModConfig* difficultyModConfig,
               DifficultyActivationSettings difficultyActivationSettings);
    void Stop();

    void CheckStartCondition();
    void ForceStartConditionPassed();
    void ForceSpawnNextEchelon();
    void ForceFullDestroy();
    void DoStartAction();
    void DoStopAction();

    // Creates and starts one enemy. Not while the main manager ticks.
    void Spawn(Echelon* echelon);

protected:
    void OnTick(float dt) override;
    void OnDestroyed() override;

private:
    float Now() const;
    void AdvanceEchelon();
    void DropEchelon();
    void OnObjectEvent(BaseEntity& object, const BaseEntityEventArgs& args);
};

// Whether none of these enemies is left, or only one with at most this fraction of its strength.
bool IsWornDown(const std::vector<MetaEnitity*>& aliveObjects, float remainingHP);
}
