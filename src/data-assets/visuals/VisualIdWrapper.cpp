/*
 * Describes the common base of the looks, which adds no fields.
 */
#include "data-assets/visuals/VisualIdWrapper.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(VisualIdWrapper)
{
    BASE(Utility::SceneKit::UIDObjectBase);
}
}
