/*
 * Declares the triggers as a family of small assets, each of which fills a record of its own type.
 * The base holds the flag common to them all and copies it in Fill, while a kind copies its own
 * condition in FillOwn. Callers go through GetConfigInternal and get the record as the family's
 * type, so they need not know the kind. A new kind needs its own record type, a FillOwn and a
 * field list in the source file.
 */
#pragma once

#include "data-assets/base/CondValue.h"
#include "data-assets/base/RecordAsset.h"
#include "model/battle/scripting/TriggerConfig.h"

// What an enemy's script can wait for. Content writes these inline, in the enemy's TriggerActions.
namespace Game
{
// A declaration is enough here because FillOwn, which calls into the id, is defined in the source
// file.
class ResourceIdWrapper;

class MetaEntityTriggerConfigWrapper : public RecordAsset<GameEngine::MetaEntityTriggerConfig>
{
public:
    DESCRIBED(MetaEntityTriggerConfigWrapper);

    bool StartOnCreate = true;

    // The family's record, filled by the kind.
    std::shared_ptr<Config> GetConfigInternal() { return GetConfig(); }

protected:
    // The kinds override FillOwn and leave this alone; one that overrode Fill would have to call
    // this too, or lose StartOnCreate.
    void Fill(Config& config) override { config.StartOnCreate = StartOnCreate; }
};

class DestroyTriggerConfigWrapper : public KindOf<GameEngine::DestroyTriggerConfig, MetaEntityTriggerConfigWrapper>
{
public:
    DESCRIBED(DestroyTriggerConfigWrapper);

    // How the enemy must be killed; off for any way.
    CondValue<GameEngine::DestroyType> DestroyType;

private:
    // GetValue turns the switchable field into what the record stores, so the switch itself is not
    // copied.
    void FillOwn(GameEngine::DestroyTriggerConfig& config) override { config.DestroyType = DestroyType.GetValue(); }
};

class MatchingCountTriggerConfigWrapper
    : public KindOf<GameEngine::MatchingCountTriggerConfig, MetaEntityTriggerConfigWrapper>
{
public:
    DESCRIBED(MatchingCountTriggerConfigWrapper);

    int Matchings = 0;

private:
    void FillOwn(GameEngine::MatchingCountTriggerConfig& config) override { config.Matchings = Matchings; }
};

class ResourceCountTriggerConfigWrapper
    : public KindOf<GameEngine::ResourceCountTriggerConfig, MetaEntityTriggerConfigWrapper>
{
public:
    DESCRIBED(ResourceCountTriggerConfigWrapper);

    // A float, unlike the whole number of Matchings above.
    float Resources = 0;
    // Unset counts them all.
    Engine::AssetRef<ResourceIdWrapper> ResourceId;

private:
    void FillOwn(GameEngine::ResourceCountTriggerConfig& config) override;
};

class TimeTriggerConfigWrapper : public KindOf<GameEngine::TimeTriggerConfig, MetaEntityTriggerConfigWrapper>
{
public:
    DESCRIBED(TimeTriggerConfigWrapper);

    // In seconds.
    float Duration = 0;

private:
    void FillOwn(GameEngine::TimeTriggerConfig& config) override { config.Duration = Duration; }
};

class StrengthLossTriggerConfigWrapper
    : public KindOf<GameEngine::StrengthLossTriggerConfig, MetaEntityTriggerConfigWrapper>
{
public:
    DESCRIBED(StrengthLossTriggerConfigWrapper);

    // From 0 to 1.
    float LostPercentage = 0;

private:
    void FillOwn(GameEngine::StrengthLossTriggerConfig& config) override { config.LostPercentage = LostPercentage; }
};
}
