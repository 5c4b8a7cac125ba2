/*
 * Describes the fields of each argument struct to the content system. Each names its base, so
 * inherited fields count too: SupportPlaceNodeArgs lists only its own guid and gets EpisodeGuid
 * from SupportPlaceEpisodeArgs.
 */
#include "screens/map/markers/MarkerArgs.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "engine/assets/ContentFields.h"

namespace Game
{
// clang-format off
DESCRIBE(MarkerArgs) {}
DESCRIBE(LootBoxCanOpenArgs) { BASE(MarkerArgs); FIELDS(SlotIndex); }
DESCRIBE(SupportPlaceEpisodeArgs) { BASE(MarkerArgs); FIELDS(EpisodeGuid); }
DESCRIBE(SupportPlaceNodeArgs) { BASE(SupportPlaceEpisodeArgs); FIELDS(SupportPlaceGuid); }
DESCRIBE(ShopGroupArgs) { BASE(MarkerArgs); FIELDS(ShopGroupGuid); }
DESCRIBE(ShopItemArgs) { BASE(ShopGroupArgs); FIELDS(SlotIndex); }
DESCRIBE(WeaponUpgradeResourceArgs) { BASE(MarkerArgs); FIELDS(ResourceId); }
DESCRIBE(WeaponUpgradeGuidArgs) { BASE(MarkerArgs); FIELDS(Weapon); }
// clang-format on
}
