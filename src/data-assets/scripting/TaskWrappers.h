#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/scripting/TaskConfig.h"

// The objectives of a level: each counts the events that its filters accept, up to an amount.
namespace Game
{
class TaskFilterConfigWrapper;
class TaskVisualIdWrapper;

class TaskConfigWrapper : public RecordAsset<GameEngine::TaskConfig>, public Utility::IValidate
{
public:
    DESCRIBED(TaskConfigWrapper);

    int MinimumOptionalFiltersToPass = 0;
    // An event counts when all of the first accept it, enough of the second, and none of the third.
    std::vector<Engine::AssetRef<TaskFilterConfigWrapper>> RequiredFilters;
    std::vector<Engine::AssetRef<TaskFilterConfigWrapper>> OptionalFilters;
    std::vector<Engine::AssetRef<TaskFilterConfigWrapper>> FailFilters;
    std::vector<GameEngine::FlagOperationHolder>& CompleteAction;
    Engine::AssetRef<TaskVisualIdWrapper> VisualId;

    bool Validate(std::string& sb) override;

protected:
    // Each kind makes its record first, since the family keeps its flag operations in it.
    explicit TaskConfigWrapper(const std::shared_ptr<GameEngine::TaskConfig>& record);

    void Fill(Config& config) override;
};

template <class Record, class Number = int>
class TaskWithAmount : public KindOf<Record, TaskConfigWrapper>
{
public:
    TaskWithAmount() : KindOf<Record, TaskConfigWrapper>(std::make_shared<Record>()) {}

    Number Amount = 0;

    // The record as the kind's own class.
    virtual std::shared_ptr<Record> GetConcreteConfig() { return this->GetTConfig(); }

private:
    void FillOwn(Record& config) override { config.Amount = static_cast<decltype(config.Amount)>(Amount); }
};

class DestroyTaskConfigWrapper : public TaskWithAmount<GameEngine::DestoryTaskConfig>
{
public:
    DESCRIBED(DestroyTaskConfigWrapper);
};

class DealDamageTaskConfigWrapper : public TaskWithAmount<GameEngine::DealDamageTaskConfig, float>
{
public:
    DESCRIBED(DealDamageTaskConfigWrapper);
};

class CollectDropTaskConfigWrapper : public TaskWithAmount<GameEngine::CollectDropTaskConfig>
{
public:
    DESCRIBED(CollectDropTaskConfigWrapper);
};

class FireWeaponTaskConfigWrapper : public TaskWithAmount<GameEngine::FireWeaponTaskConfig>
{
public:
    DESCRIBED(FireWeaponTaskConfigWrapper);
};

class MatchingCountTaskConfigWrapper : public TaskWithAmount<GameEngine::MatchingCountTaskConfig>
{
public:
    DESCRIBED(MatchingCountTaskConfigWrapper);
};
}
