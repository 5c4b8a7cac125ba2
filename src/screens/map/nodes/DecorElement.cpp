/*
 * Registers the scenery view, which adds no fields of its own.
 */
#include "screens/map/nodes/DecorElement.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(DecorElement)
{
    BASE(BaseMapNode);
}
}
