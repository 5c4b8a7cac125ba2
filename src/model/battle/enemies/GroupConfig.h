#pragma once

#include "model/battle/scripting/BoolComprasion.h"
#include "model/battle/scripting/FlagComprasion.h"
#include "model/battle/scripting/FlagOperation.h"
#include "utility/SColor.h"

#include <memory>
#include <vector>

// A wave of enemies and the echelons in which it comes. Times are in seconds.
namespace GameEngine
{
struct MetaEntityConfig;

// When an echelon that is fully spawned makes way for the next. All four tests take part, so a count of 0 is true.
struct NextEchelonCondition
{
    BoolComprasion Comprasion = BoolComprasion::AllTrue;
    float DelayAfterLastSpawn = 0;
    // None of its enemies is left, or only one, with at most this fraction of its strength.
    float RemainingHP = 0;
    // Both since the echelon started.
    float MatchingsCount = 0;
    float ResourcesCount = 0;
};

struct EchelonConfig
{
    int ObjectCount = 0;
    // Between two spawns.
    float NextObjectConditionDelay = 0;
    GameEngine::NextEchelonCondition NextEchelonCondition;
};

// The delay is the first of the tests that are combined.
struct GroupStartCondition
{
    BoolComprasion Comprasion = BoolComprasion::AllTrue;
    float Delay = 0;
    std::vector<FlagComprasionHodler> FlagComprasions;
};

struct GroupConfig
{
    static constexpr int Endless = -1;

    // Its enemies are marked on screen.
    bool IsTarget = false;
    Utility::SColor TargetColor;
    std::shared_ptr<MetaEntityConfig> ObjectConfig;

    GroupStartCondition StartCondition;
    float FirstSpawnDelay = 0;
    std::vector<FlagOperationHolder> StartAction;

    // How many echelons the group releases, or Endless. The configurations are used in turn, over and over.
    int EchelonCount = 0;
    std::vector<std::shared_ptr<EchelonConfig>> EchelonConfigs;
    std::vector<FlagOperationHolder> StopAction;

    // After its stop, the group counts as destroyed when at most one enemy is left, with at most this fraction of
    // its strength.
    float FullDestroyRemainingHP = 0;
    std::vector<FlagOperationHolder> FullDestroyAction;
};
}
