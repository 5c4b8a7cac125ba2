#include "data-assets/visuals/ShapeVisualIdWrapper.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ShapeVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Sprite, Highlight, VerticalSprite, ColorFromResourceTint, ColorTint, VisualCenterOffset, AreaVisualData);
}

Lazy<Engine::Sprite> ShapeVisualIdWrapper::GetSprite(GameEngine::CellType cellType) const
{
    return cellType == GameEngine::CellType::BarrierVertical && VerticalSprite ? VerticalSprite : Sprite;
}

Color ShapeVisualIdWrapper::GetColor(GameEngine::ResourceId resourceId) const
{
    return GetColor(ColorTint, ColorFromResourceTint, resourceId);
}

Color ShapeVisualIdWrapper::GetColor(AssetRef<ColorWrapper> colorWrapper, bool colorFromResourceTint,
                                     GameEngine::ResourceId resourceId)
{
    const Color tint = colorWrapper ? colorWrapper->Color : Color::White();
    const auto* resource = colorFromResourceTint ? Find<ResourceIdWrapper>(resourceId) : nullptr;
    return resource && resource->Color ? tint * resource->Color->Color : tint;
}
}
