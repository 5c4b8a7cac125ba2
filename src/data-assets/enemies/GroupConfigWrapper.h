#pragma once

#include "data-assets/base/CondValue.h"
#include "data-assets/base/RecordAsset.h"
#include "engine/math/Color.h"
#include "model/battle/enemies/GroupConfig.h"

// A wave of enemies and the echelons in which it comes. GameEngine::GroupConfig says what each field means.
namespace Game
{
class MetaEntityConfigWrapper;

class EchelonConfigWrapper : public PlainAsset<GameEngine::EchelonConfig>
{
public:
    DESCRIBED(EchelonConfigWrapper);

    struct NextEchelonConditionWrapper : GameEngine::NextEchelonCondition
    {
        DESCRIBED(NextEchelonConditionWrapper);
    };

    int ObjectCount = 0;
    float NextObjectConditionDelay = 0;
    NextEchelonConditionWrapper NextEchelonCondition;

private:
    void Fill(Config& config) override { config = {ObjectCount, NextObjectConditionDelay, NextEchelonCondition}; }
};

class GroupConfigWrapper : public PlainAsset<GameEngine::GroupConfig>
{
public:
    DESCRIBED(GroupConfigWrapper);

    struct StartConditionWrapper : GameEngine::GroupStartCondition
    {
        DESCRIBED(StartConditionWrapper);
    };

    // Whether its enemies are marked on screen, and in which colour.
    CondValue<Engine::Color> IsTarget{true, {1, 0, 0, 1}};
    Engine::AssetRef<MetaEntityConfigWrapper> ObjectConfig;
    StartConditionWrapper StartCondition;
    float FirstSpawnDelay = 0;
    std::vector<GameEngine::FlagOperationHolder>& StartAction = HeldRecord().StartAction;
    // -1 for no end.
    int EchelonCount = 0;
    std::vector<Engine::AssetRef<EchelonConfigWrapper>> EchelonConfigs;
    std::vector<GameEngine::FlagOperationHolder>& StopAction = HeldRecord().StopAction;
    float FullDestroyRemainingHP = 0;
    std::vector<GameEngine::FlagOperationHolder>& FullDestroyAction = HeldRecord().FullDestroyAction;

private:
    void Fill(Config& config) override;
};
}
