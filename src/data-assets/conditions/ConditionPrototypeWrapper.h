#pragma once

#include "data-assets/database/DatabaseObjectWrapper.h"
#include "model/meta/conditions/MultiConditionPrototype.h"

namespace Game
{
class ConditionVisualIdWrapper;

// A question about a player, which gates a shop slot or a feature.
class ConditionPrototypeWrapper : public DatabaseAsset<GameEngine::ConditionPrototype>
{
public:
    DESCRIBED(ConditionPrototypeWrapper);

    // With a visual, a gated shop slot is locked, which the energy shelf shows as for sale; without one it is hidden.
    Engine::AssetRef<ConditionVisualIdWrapper> VisualId;

    // The family's record, filled by the kind.
    std::shared_ptr<Config> GetConfigInternal() { return GetConfig(); }

protected:
    void Fill(Config& config) override;
};

class ComingSoonConditionPrototypeWrapper
    : public KindOf<GameEngine::ComingSoonConditionPrototype, ConditionPrototypeWrapper>
{
public:
    DESCRIBED(ComingSoonConditionPrototypeWrapper);
};

class MultiConditionPrototypeWrapper : public KindOf<GameEngine::MultiConditionPrototype, ConditionPrototypeWrapper>
{
public:
    DESCRIBED(MultiConditionPrototypeWrapper);

    GameEngine::BoolComprasion BoolComprasion = GameEngine::BoolComprasion::AllTrue;
    std::vector<Engine::AssetRef<ConditionPrototypeWrapper>> Conditions;

private:
    void FillOwn(GameEngine::MultiConditionPrototype& config) override;
};
}
