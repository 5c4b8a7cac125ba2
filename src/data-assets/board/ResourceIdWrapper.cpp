/*
 * Describes the resource asset's colour and default shape beside its base fields.
 */
#include "data-assets/board/ResourceIdWrapper.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ResourceIdWrapper)
{
    BASE(Utility::SceneKit::UIDObjectBase);
    FIELDS(Color, DefaultShape);
}
}
