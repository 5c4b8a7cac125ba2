/*
 * Adds the map's components and data assets, the badges' counters and views, and the counters'
 * arguments to the engine's type registry. The includes bring in the full definitions of the
 * listed types.
 */
#include "screens/map/MapTypes.h"

#include "engine/assets/Assets.h"
#include "screens/map/InteractMapCorner.h"
#include "screens/map/MapContentPanel.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"
#include "screens/map/markers/MarkerViewDebug.h"
#include "screens/map/markers/MarkerViews.h"
#include "screens/map/nodes/DecorElement.h"
#include "screens/map/nodes/EpisodeLink.h"
#include "screens/map/nodes/LevelButton.h"
#include "screens/map/nodes/SpriteProgressBar.h"
#include "screens/map/nodes/SupportPlace.h"
#include "screens/map/SupportPlaceOpenModalPanel.h"

namespace Game
{
void RegisterMapTypes()
{
    Utility::TypeRegistry& types = Engine::Types();
    types.Add<MapPanel, MapPanelData, MapHintLocalData, MapContentPanel, InteractMapCorner>();
    types.Add<LevelButton, DecorElement, EpisodeLink, SupportPlace, SpriteProgressBar, SupportPlaceOpenModalPanel>();

    // The counters, which say how many things wait for the player; the views in the next call are
    // what draws them.
    types.Add<MarkerCondition, MarkerMulti, MarkerLootBoxCanOpen, MarkerLootBoxCanStartOpen, MarkerShopFreeItem,
              MarkerSupportPlace, MarkerWeaponUpgrade>();
    types.Add<MarkerView, MarkerViewDebug, MarkerViewLootBoxCanOpen, MarkerViewLootBoxCanStart, MarkerViewShopFreeItem,
              MarkerViewSupportPlace, MarkerViewWeaponUpgrade, MarkerViewWeaponUpgradeResource>();
    // The base MarkerArgs isn't among them: it holds no data, and MarkerViewDebug casts only to
    // these derived types. A new kind of arguments needs an entry here as well as its own
    // description.
    types.Add<LootBoxCanOpenArgs, SupportPlaceEpisodeArgs, SupportPlaceNodeArgs, ShopGroupArgs, ShopItemArgs,
              WeaponUpgradeResourceArgs, WeaponUpgradeGuidArgs>();
}
}
