/*
 * Adds the component and data types of the hangar, the arsenal and the weapon screen to the
 * engine's type registry, one call for each group of related types.
 */
#include "screens/hangar/HangarTypes.h"

#include "engine/assets/Assets.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/ArsenalWepaonItem.h"
#include "screens/hangar/PreLevelPanel.h"
#include "screens/hangar/ResourceTab.h"
#include "screens/hangar/ShipInfoPanel.h"
#include "screens/hangar/WeaponDeskPanel.h"
#include "screens/hangar/WeaponInfoPanel.h"
#include "screens/hangar/WeaponMountItemPanel.h"
#include "screens/hangar/WeaponVisualModule.h"

namespace Game
{
using namespace Engine;

void RegisterHangarTypes()
{
    Types().Add<PreLevelPanel, ShipInfoPanel>();
    Types().Add<WeaponDeskPanel, WeaponMountItemPanel, WeaponMountInfoLabel>();
    // CommonArsenalLocalData has no include of its own name; its declaration arrives through the
    // headers above.
    Types().Add<ArsenalPanel, ArsenalWepaonItem, ResourceTab, CommonArsenalLocalData>();
    Types().Add<WeaponInfoPanel, WeaponVisualModule, ArsenalWeaponVisualModule>();
}
}
