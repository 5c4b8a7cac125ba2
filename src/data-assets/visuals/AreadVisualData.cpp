/*
 * Picks the icon and the colour for an area type, with a fallback icon and the colour rule shared
 * with ShapeVisualIdWrapper.
 */
#include "data-assets/visuals/AreadVisualData.h"

#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(AreaSprite)
{
    FIELDS(AreaType, Sprite);
}

DESCRIBE(AreadVisualData)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(Fallback, Sprites, ColorFromResourceTint, ColorTint);
}

Lazy<Sprite> AreadVisualData::GetSprite(GameEngine::AreaType areaType) const
{
    // The first match wins, so a second entry for the same area type has no effect.
    const auto found = std::ranges::find(Sprites, areaType, &AreaSprite::AreaType);
    // An entry whose sprite is unset also gives Fallback. The test against end must come first, as
    // found may not be read there.
    return found != Sprites.end() && found->Sprite ? found->Sprite : Fallback;
}

Color AreadVisualData::GetColor(GameEngine::ResourceId resourceId) const
{
    return ShapeVisualIdWrapper::GetColor(ColorTint, ColorFromResourceTint, resourceId);
}
}
