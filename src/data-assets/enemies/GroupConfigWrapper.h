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

class GroupConfigWrapper : public PlainAsset<GameEngine::GroupConfig>, public Utility::IValidate
{
public:
    DESCRIBED(GroupConfigWrapper);

    // Copied whole into the record on unwrap, except for its comparisons: that list is the record's own.
    struct StartConditionWrapper
    {
        DESCRIBED(StartConditionWrapper);

        GameEngine::BoolComprasion Comprasion = GameEngine::BoolComprasion::AllTrue;
        float Delay = 0;
        std::vector<GameEngine::FlagComprasionHodler>& FlagComprasions;
    };

    // Whether its enemies are marked on screen, and in which colour.
    CondValue<Engine::Color> IsTarget{true, {1, 0, 0, 1}};
    Engine::AssetRef<MetaEntityConfigWrapper> ObjectConfig;
    StartConditionWrapper StartCondition{.FlagComprasions = HeldRecord().StartCondition.FlagComprasions};
    float FirstSpawnDelay = 0;
    std::vector<GameEngine::FlagOperationHolder>& StartAction = HeldRecord().StartAction;
    // -1 for no end.
    int EchelonCount = 0;
    std::vector<Engine::AssetRef<EchelonConfigWrapper>> EchelonConfigs;
    std::vector<GameEngine::FlagOperationHolder>& StopAction = HeldRecord().StopAction;
    float FullDestroyRemainingHP = 0;
    std::vector<GameEngine::FlagOperationHolder>& FullDestroyAction = HeldRecord().FullDestroyAction;

    // What could be wrong here is refused when the content is loaded.
    bool Validate(std::string&) override { return false; }

private:
    void Fill(Config& config) override;
};
}
