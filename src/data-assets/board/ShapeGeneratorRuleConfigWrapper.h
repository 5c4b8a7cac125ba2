/*
 * Declares the asset behind a piece generator rule: a piece, the tasks that call for it, and how
 * their results are combined. The private Fill override carries these fields into the config type
 * named by the base class.
 */
#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"

namespace Game
{
class ShapeConfigWrapper;
class TaskConfigWrapper;

// "When these hidden tasks are complete, drop this piece in next."
class ShapeGeneratorRuleConfigWrapper : public PlainAsset<GameEngine::ShapeGeneratorRuleConfig>
{
public:
    DESCRIBED(ShapeGeneratorRuleConfigWrapper);

    Engine::AssetRef<ShapeConfigWrapper> ShapeConfig;
    // -1 for no limit.
    int ActivationLimit = 0;
    // The limit above starts at 0, not at -1, so a rule without a limit has to say so.
    GameEngine::ShapeGeneratorOperationMode OperationMode = GameEngine::ShapeGeneratorOperationMode::DoNotReset;
    GameEngine::BoolComprasion Comprasion = GameEngine::BoolComprasion::AllTrue;
    std::vector<Engine::AssetRef<TaskConfigWrapper>> TaskConfigs;

private:
    void Fill(Config& config) override;
};
}
