#pragma once

#include "data-assets/base/RecordAsset.h"
#include "data-assets/board/ResourceIdWrapper.h"
#include "model/battle/shapes/ShapeConfig.h"

namespace Game
{
class AudioRef;
class LabelMaskWrapper;
class MatchIdWrapper;

struct ResourceValueWrapper
{
    DESCRIBED(ResourceValueWrapper);

    Engine::AssetRef<ResourceIdWrapper> ResourceId;
    float Amount = 0;

    GameEngine::ResourceValue GetResourceValue() const { return {GetIdSafe(ResourceId), Amount}; }
    GameEngine::ResourceValue Unwrap() const { return GetResourceValue(); }
};

// One kind of piece. GameEngine::ShapeConfig says what each field means.
class ShapeConfigWrapper : public PlainAsset<GameEngine::ShapeConfig>
{
public:
    DESCRIBED(ShapeConfigWrapper);

    std::string EntityNameKey;
    Engine::AssetRef<LabelMaskWrapper> Mask;
    Engine::AssetRef<MatchIdWrapper> MatchId;
    int Health = 1;
    // One for each point of health, the last point first.
    std::vector<Engine::AssetRef<ShapeVisualIdWrapper>> VisualIds;

    bool CanStart = false;
    bool CanFall = false;
    bool CanBeRaplaced = false;
    bool CanBeShuffled = false;
    bool IgnoreExplosions = false;
    bool IgnoreNearActions = false;
    bool AlwaysAvailable = false;
    bool DestroyOnBottom = false;
    bool IsMoveable = false;

    ResourceValueWrapper ResourceValue;
    std::vector<ResourceValueWrapper> AuxResourceValue;

    bool IsBomb = false;
    GameEngine::AreaInfo BombAreaInfo;
    Engine::AssetRef<AudioRef> BombActivationAudio;
    bool IsConverter = false;
    GameEngine::AreaInfo ConverterAreaInfo;

    // The nearest that the list has; null if it is empty.
    ShapeVisualIdWrapper* GetVisualId(int currentHealth) const;

private:
    void Fill(Config& config) override;
};
}
