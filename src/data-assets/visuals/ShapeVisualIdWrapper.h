#pragma once

#include "data-assets/visuals/AreadVisualData.h"
#include "model/battle/board/Cell.h"

namespace Game
{
// The look of a piece or a wall.
class ShapeVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(ShapeVisualIdWrapper);

    // For a wall, the one that lies flat.
    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Lazy<Engine::Sprite> Highlight;
    Engine::Lazy<Engine::Sprite> VerticalSprite;
    bool ColorFromResourceTint = false;
    Engine::AssetRef<ColorWrapper> ColorTint;
    // Where the middle of the picture is, for the ring that shows a weapon's charge.
    Engine::Vector2 VisualCenterOffset{0};
    Engine::AssetRef<AreadVisualData> AreaVisualData;

    Engine::Lazy<Engine::Sprite> GetSprite(GameEngine::CellType cellType) const;
    Engine::Color GetColor(GameEngine::ResourceId resourceId) const;
    // White, times the tint if there is one, times the resource's colour if that is asked for.
    static Engine::Color GetColor(Engine::AssetRef<ColorWrapper> colorWrapper, bool colorFromResourceTint,
                                  GameEngine::ResourceId resourceId);
};
}
