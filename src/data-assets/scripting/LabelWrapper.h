#pragma once

#include "data-assets/base/UIDObjectBase.h"
#include "model/battle/core/LongLabel.h"

namespace Game
{
// One of the 64 labels by which task filters tell pieces, weapons and enemies apart. Its bit is its id modulo 100,
// which must be below 64: a larger remainder is logged as an error and wraps round.
// Unlike other id assets it is not entered in the id table.
class LabelWrapper : public Utility::SceneKit::UIDObjectBase, public GameEngine::ILabelNameProvider
{
public:
    DESCRIBED(LabelWrapper);

    std::string ShortName;

    GameEngine::LongLabel LongLabel() const { return _longLabel; }
    std::optional<std::string> GetName() const override { return ShortName.empty() ? Name() : ShortName; }

private:
    void OnActivated() override { UpdateLabel(); }
    void OnIdChanged() override { UpdateLabel(); }
    void UpdateLabel();

    GameEngine::LongLabel _longLabel;
};

// A set of labels.
class LabelMaskWrapper : public Utility::SceneKit::WindowedDataAsset, public GameEngine::ILabelNameProvider
{
public:
    DESCRIBED(LabelMaskWrapper);

    std::vector<Engine::AssetRef<LabelWrapper>> Labels;

    GameEngine::LongLabel Mask() const;
    std::optional<std::string> GetName() const override { return Name(); }
};
}
