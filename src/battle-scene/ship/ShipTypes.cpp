/*
 * Adds the components and data classes of the ships, their weapons and effects and the backdrop to
 * the type registry of the engine. There is one entry point, RegisterShipTypes, and it keeps no
 * state of its own. A class is named here by its C++ type, so its full header has to be included
 * above, even when the class shares a header with another, as WeaponLaserData does with
 * LaserLight.
 */
#include "battle-scene/ship/ShipTypes.h"

#include "battle-scene/backdrop/Background.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/backdrop/MainBackground.h"
#include "battle-scene/backdrop/StarVisual.h"
#include "battle-scene/backdrop/WarpVisual.h"
#include "battle-scene/effects/DropWrapper.h"
#include "battle-scene/effects/ExplosiveEffectBase.h"
#include "battle-scene/effects/ProgressIndicator.h"
#include "battle-scene/effects/TargetIndicator.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipVisual.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/ship/AimIndicator.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "battle-scene/ship/ShipProgressIndicator.h"
#include "battle-scene/ship/ShipUI.h"
#include "battle-scene/weapons/KineticShell.h"
#include "battle-scene/weapons/KineticShellEffect.h"
#include "battle-scene/weapons/LaserEffect.h"
#include "battle-scene/weapons/LaserLight.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "battle-scene/weapons/WeaponWrapper.h"
#include "engine/assets/Assets.h"

namespace Game
{
void RegisterShipTypes()
{
    // Has to stay a reference: entries added to a copy would be gone when the function returns.
    Utility::TypeRegistry& types = Engine::Types();
    types.Add<BackgroundManager, BackgroundData, Background, BackgroundMoveData, MainBackground, StarVisual>();
    types.Add<WarpVisual, WarpData, DropWrapper, ExplosiveEffectBase, TargetIndicator>();
    types.Add<UIIndicator, ProgressIndicator, EntityProgressIndicatorData, AimIndicator, AimIndicatorData>();
    types.Add<AsteroidWrapper, AsteroidData, EnemyShipWrapper, EnemyShipData, EnemyShipVisual>();
    types.Add<PlayerShipWrapper, PlayerShipData, ShipUI, ShipProgressIndicator>();
    types.Add<ShieldWrapper, ShieldData, ShieldFrame, ShieldVisual>();
    // The ability handlers inside WeaponAbilityVisual need no entry, since its own code creates
    // them with make_unique.
    types.Add<WeaponWrapper, WeaponData, WeaponSlot, WeaponVisual, WeaponAbilityVisual>();
    // WeaponLaserData is declared in LaserLight.h and derives from WeaponBulletData.
    types.Add<KineticShell, KineticShellEffect, WeaponBulletData, LaserEffect, LaserLight, WeaponLaserData>();
}
}
