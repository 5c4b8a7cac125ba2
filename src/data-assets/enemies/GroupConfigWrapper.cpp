/*
 * Builds the record of an enemy wave from its asset, unwrapping the enemy and the echelons that it
 * refers to. Flag lists and actions are shared with the record and need no copying, so Fill
 * handles just the remaining fields.
 */
#include "data-assets/enemies/GroupConfigWrapper.h"

#include "data-assets/base/AssetFields.h"
#include "data-assets/base/ColorBytes.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"

namespace Game
{
DESCRIBE(EchelonConfigWrapper::NextEchelonConditionWrapper)
{
    FIELDS(Comprasion, DelayAfterLastSpawn, RemainingHP, MatchingsCount, ResourcesCount);
}

DESCRIBE(EchelonConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(ObjectCount, NextObjectConditionDelay, NextEchelonCondition);
}

DESCRIBE(GroupConfigWrapper::StartConditionWrapper)
{
    FIELDS(Comprasion, Delay);
    SHARED_FIELD(FlagComprasions);
}

DESCRIBE(GroupConfigWrapper)
{
    BASE(WindowedDataAsset);
    FIELDS(IsTarget, ObjectConfig, StartCondition, FirstSpawnDelay);
    SHARED_FIELD(StartAction);
    FIELDS(EchelonCount, EchelonConfigs);
    SHARED_FIELD(StopAction);
    FIELD(FullDestroyRemainingHP);
    SHARED_FIELD(FullDestroyAction);
}

void GroupConfigWrapper::Fill(Config& config)
{
    config.IsTarget = IsTarget.Cond;
    config.TargetColor = Utility::SceneKit::ToSColor(IsTarget.Value);
    // ObjectConfig is followed without a check, so it must be set by now.
    config.ObjectConfig = ObjectConfig->GetBaseConfig();
    // Copied field by field because FlagComprasions already lives in the record.
    config.StartCondition.Comprasion = StartCondition.Comprasion;
    config.StartCondition.Delay = StartCondition.Delay;
    config.FirstSpawnDelay = FirstSpawnDelay;
    config.EchelonCount = EchelonCount;
    // The record may still hold the echelons of an earlier fill: without this, filling a wave of 3
    // twice would leave 6.
    config.EchelonConfigs.clear();
    for (const auto& echelon : EchelonConfigs)
        config.EchelonConfigs.push_back(echelon->GetConfig());
    config.FullDestroyRemainingHP = FullDestroyRemainingHP;
}
}
