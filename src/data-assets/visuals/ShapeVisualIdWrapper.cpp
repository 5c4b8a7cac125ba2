/*
 * Picks the sprite and the colour of a piece or a wall, and lets content written with a former
 * field name still load. The static GetColor holds the tint rule, which AreadVisualData also uses,
 * so a change there alters the area icons as well. ReadFormerNames runs on the raw node before the
 * fields are read from it.
 */
#include "data-assets/visuals/ShapeVisualIdWrapper.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

namespace
{
// Bombs came first, and older looks still name the area icons after them.
void ReadFormerNames(Utility::Node& node, Utility::Reader&)
{
    // Find is asked only of an object; a node of another form is left as it is.
    const Utility::Node* former = node.IsObject() ? node.Find("BombVisualData") : nullptr;
    if (!former)
        return;
    // If both names are present, the current one wins and the former is dropped.
    if (!node.Find("AreaVisualData"))
        node.Set("AreaVisualData", *former);
    // Comes after the copy, since former points into this node.
    node.Remove("BombVisualData");
}
}

DESCRIBE(ShapeVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Sprite, Highlight, VerticalSprite, ColorFromResourceTint, ColorTint, VisualCenterOffset, AreaVisualData);
    // Has to run first, as the reader looks for AreaVisualData and would miss the former name.
    fields.BeforeReading(ReadFormerNames);
}

Lazy<Engine::Sprite> ShapeVisualIdWrapper::GetSprite(GameEngine::CellType cellType) const
{
    // An upright wall without a picture of its own uses Sprite, as do all the other cell types.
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
    // An unknown resource, or one without a colour, leaves the tint as it is.
    return resource && resource->Color ? tint * resource->Color->Color : tint;
}
}
