/*
 * Stateless lookups from a weapon's prototype or a resource id to the damage figure, the pictures
 * and the tutorial flag that the menus draw. The picture lookups answer with nothing when a link
 * in the chain is missing, so callers must test the result.
 */
#include "screens/hangar/WeaponLooks.h"

#include "data-assets/board/ResourceIdWrapper.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/math/Math.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/LevelInfos.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "tutorial/TutorialManager.h"

namespace Game
{
using namespace Engine;
using GameEngine::WeaponPrototype;

// Only the product is rounded: a base of 50 with a multiplier of 1.25 gives 62.5, shown as 62.
int DamageAt(const WeaponPrototype& prototype, int level)
{
    const GameEngine::WeaponLevelData& data = prototype.LevelData;
    return RoundToInt(Utility::Require(data.BaseDamage, "The weapon's damage").InitialDamage *
                      GameEngine::LevelInfoAt(data.LevelInfos, level).DamageMult);
}

Lazy<Sprite> ResourcePicture(GameEngine::ResourceId resourceId)
{
    const auto* resource = Utility::SceneKit::UIDObjectBase::Find<ResourceIdWrapper>(resourceId);
    return resource && resource->DefaultShape ? resource->DefaultShape->Sprite : nullptr;
}

const CurrencyVisualIdWrapper* FragmentsVisual(const WeaponPrototype& prototype)
{
    const auto fragments = prototype.GetFragmentsPrototype();
    return fragments ? VisualIdExtensions::Get<CurrencyVisualIdWrapper>(fragments->VisualId) : nullptr;
}

bool IsAbilityBlocked(const WeaponPrototype& prototype)
{
    // Without a tutorial manager nothing is blocked.
    const auto& tutorial = TutorialManager::Instance;
    return tutorial && (prototype.IsEmbeded ? tutorial->IsBlockedAbilityUI : tutorial->IsBlockedAuxAbilityUI);
}
}
