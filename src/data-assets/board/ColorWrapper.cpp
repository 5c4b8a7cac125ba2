/*
 * Describes the colour asset's one field on top of its base.
 */
#include "data-assets/board/ColorWrapper.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ColorWrapper)
{
    BASE(Utility::SceneKit::WindowedDataAsset);
    FIELDS(Color);
}
}
