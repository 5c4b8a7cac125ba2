/*
 * Declares a table from area type to icon, with one fallback and one colour rule for all its
 * icons.
 */
#pragma once

#include "data-assets/board/ColorWrapper.h"
#include "data-assets/visuals/VisualIdWrapper.h"
#include "model/battle/board/AreaInfo.h"

namespace Game
{
struct AreaSprite
{
    DESCRIBED(AreaSprite);

    GameEngine::AreaType AreaType{};
    Engine::Lazy<Engine::Sprite> Sprite;
};

// The icons that tell which cells a bomb or a converter reaches.
class AreadVisualData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(AreadVisualData);

    // Stands in for area types that Sprites leaves out or lists without a picture, so Sprites need
    // hold just the exceptions.
    Engine::Lazy<Engine::Sprite> Fallback;
    std::vector<AreaSprite> Sprites;
    // When set, the resource's colour multiplies ColorTint and does not replace it.
    bool ColorFromResourceTint = false;
    Engine::AssetRef<ColorWrapper> ColorTint;

    Engine::Lazy<Engine::Sprite> GetSprite(GameEngine::AreaType areaType) const;
    Engine::Color GetColor(GameEngine::ResourceId resourceId) const;
};
}
