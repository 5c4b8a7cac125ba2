/*
 * Lists the content fields of the looks of the player's ship, its weapons and its shields, each on
 * top of the common visual id.
 */
#include "data-assets/visuals/ShipVisualIds.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(PlayerShipVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(Sprite, RewardDisplayTemplate, RewardSprite);
}

DESCRIBE(WeaponVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(VisualTemplate, RewardDisplayTemplate, RewardSprite, RewardColorMask);
}

DESCRIBE(ShieldVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(VisualTemplate);
}
}
