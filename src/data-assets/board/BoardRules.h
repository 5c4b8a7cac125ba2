#pragma once

#include "data-assets/base/RecordAsset.h"
#include "model/battle/board/BoardCommodConfig.h"

namespace Game
{
class AudioRef;
class MatchIdWrapper;
class ResourceIdWrapper;
class ShapeConfigWrapper;

// What the model needs to know about every level's board. How a board looks is the battle scene's BoardData, which
// the tools cannot load.
class BoardRules : public PlainAsset<GameEngine::BoardCommodConfig>
{
public:
    DESCRIBED(BoardRules);

    struct ResourceToShape
    {
        DESCRIBED(ResourceToShape);

        Engine::AssetRef<ResourceIdWrapper> ResourceId;
        Engine::AssetRef<ShapeConfigWrapper> ShapeConfig;
    };

    Engine::AssetRef<AudioRef> ForwardMatchAudio;
    Engine::AssetRef<AudioRef> BackMatchAudio;
    Engine::AssetRef<AudioRef> ApplyMatchAudio;
    Engine::AssetRef<AudioRef> CancelMatchAudio;
    std::vector<Engine::AssetRef<MatchIdWrapper>> IgnoreForUniqueShapes;
    std::vector<Engine::AssetRef<MatchIdWrapper>> MatchRules;
    // The ordinary piece of each resource.
    std::vector<ResourceToShape> CommonShapes;
    std::vector<GameEngine::RotateBombRule>& BombRotateRules = HeldRecord().BombRotateRules;

private:
    void Fill(Config& config) override;
};
}
