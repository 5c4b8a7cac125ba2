/*
 * Describes the two hardpoint ids, which add no content fields to their base.
 */
#include "data-assets/visuals/HardpointIds.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

// ActiveSlot is left out of the description because it points to a live component, not to content.
DESCRIBE(WeaponSlotIdWrapper)
{
    BASE(Utility::SceneKit::UIDObjectBase);
}

DESCRIBE(ShieldFrameIdWrapper)
{
    BASE(Utility::SceneKit::UIDObjectBase);
}
}
