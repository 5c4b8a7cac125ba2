#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/scripting/TaskFilterConfig.h"

// The kinds of task filter. Each reads one property of an event and compares it with its own value.
namespace Game
{
class LabelMaskWrapper;
class MatchIdWrapper;
class ResourceIdWrapper;
class VisualIdWrapper;

class TaskFilterConfigWrapper : public RecordAsset<GameEngine::TaskFilterConfig>, public Utility::IValidate
{
public:
    DESCRIBED(TaskFilterConfigWrapper);

    // The answer for an event that does not have the property.
    bool PassOnUsupportedValues = false;
    // Which side of a destruction, and of a shot, is read.
    GameEngine::DestroyedEntityFV::DestroyedEntityFVFilter DestroyedEntityFV;
    GameEngine::FireWeaponFV::FireWeaponFVFilter FireFV;

    // A filter's own values cannot be wrong; the flags that a flag filter names are made when they are first used.
    bool Validate(std::string&) override { return false; }

protected:
    void Fill(Config& config) override;
};

// One kind of filter. Its record can also be had as the kind's own class.
template <class Record>
class TaskFilterKind : public KindOf<Record, TaskFilterConfigWrapper>
{
public:
    virtual std::shared_ptr<Record> GetConcreteConfig() { return this->GetTConfig(); }
};

class DestroyTypeFilterWrapper : public TaskFilterKind<GameEngine::DestroyTypeFilterConfig>
{
public:
    DESCRIBED(DestroyTypeFilterWrapper);

    GameEngine::LabelComprasion Comprasion = GameEngine::LabelComprasion::None;
    GameEngine::DestroyType DestroyTypeMask = GameEngine::DestroyType::None;

private:
    void FillOwn(GameEngine::DestroyTypeFilterConfig& config) override;
};

class FlagFilterWrapper : public TaskFilterKind<GameEngine::FlagFilterConfig>
{
public:
    DESCRIBED(FlagFilterWrapper);

    GameEngine::BoolComprasion Comprasion = GameEngine::BoolComprasion::AllTrue;
    std::vector<GameEngine::FlagComprasionHodler>& Comprasions = HeldRecord().Comprasions;

private:
    void FillOwn(GameEngine::FlagFilterConfig& config) override;
};

class IsTowerFilterWrapper : public TaskFilterKind<GameEngine::IsTowerFilterConfig>
{
public:
    DESCRIBED(IsTowerFilterWrapper);

    bool IsTower = false;

private:
    void FillOwn(GameEngine::IsTowerFilterConfig& config) override { config.IsTower = IsTower; }
};

class LabelFilterWrapper : public TaskFilterKind<GameEngine::LabelFilterConfig>
{
public:
    DESCRIBED(LabelFilterWrapper);

    GameEngine::LabelComprasion Comprasion = GameEngine::LabelComprasion::All;
    Engine::AssetRef<LabelMaskWrapper> Mask;

private:
    void FillOwn(GameEngine::LabelFilterConfig& config) override;
};

class MatchIdFilterWrapper : public TaskFilterKind<GameEngine::MatchIdFilterConfig>
{
public:
    DESCRIBED(MatchIdFilterWrapper);

    Engine::AssetRef<MatchIdWrapper> MatchId;

private:
    void FillOwn(GameEngine::MatchIdFilterConfig& config) override;
};

class ResourceIdFilterWrapper : public TaskFilterKind<GameEngine::ResourceIdFilterConfig>
{
public:
    DESCRIBED(ResourceIdFilterWrapper);

    Engine::AssetRef<ResourceIdWrapper> ResourceId;

private:
    void FillOwn(GameEngine::ResourceIdFilterConfig& config) override;
};

class VisualIdFilterWrapper : public TaskFilterKind<GameEngine::VisualIdFilterConfig>
{
public:
    DESCRIBED(VisualIdFilterWrapper);

    Engine::AssetRef<VisualIdWrapper> VisualId;

private:
    void FillOwn(GameEngine::VisualIdFilterConfig& config) override;
};
}
