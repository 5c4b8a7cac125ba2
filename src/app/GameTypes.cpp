/*
 * Registers the types of the engine, the toolkit and the game's modules in one pass, which GameRun
 * makes before it loads the main scene.
 */
#include "app/GameTypes.h"

#include "app/AppTypes.h"
#include "battle-scene/BattleSceneTypes.h"
#include "battle-scene/ship/ShipTypes.h"
#include "data-assets/DataAssetTypes.h"
#include "engine/platform/Application.h"
#include "scene-toolkit/ToolkitTypes.h"
#include "screens/hangar/HangarTypes.h"
#include "screens/map/MapTypes.h"
#include "screens/shop/ShopTypes.h"
#include "tutorial/TutorialTypes.h"
#include "ui/UiTypes.h"

#include <utility>

namespace Game
{
void RegisterGameTypes()
{
    // The exchange sets the flag as it reads it: the first call sees false and goes on, and a
    // second run in the same process returns here.
    if (static bool registered = false; std::exchange(registered, true))
        return;

    Engine::StartEngine();
    Utility::SceneKit::RegisterToolkitTypes();
    RegisterDataAssetTypes();
    RegisterUiTypes();
    RegisterAppTypes();
    RegisterTutorialTypes();
    RegisterBattleSceneTypes();
    RegisterShipTypes();
    RegisterHangarTypes();
    RegisterShopTypes();
    RegisterMapTypes();
}
}
