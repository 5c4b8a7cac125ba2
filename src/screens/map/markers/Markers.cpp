/*
 * Works out on demand how many things wait for the player, from the user's progress, the shop and
 * the database. Public counts first raise their own copy of the depth through CheckDepth, and
 * nested counters and conditions receive the raised value, so a cycle ends in an exception instead
 * of endless recursion. The local helpers hold the rule for a single slot, item, chest or weapon,
 * which keeps the totals and the narrower counts in agreement. A missing player or shop gives 0.
 */
#include "screens/map/markers/Markers.h"

#include "app/Bootstrap.h"
#include "app/session/Login.h"
#include "data-assets/conditions/ConditionPrototypeWrapper.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/progress/EpisodeConfig.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/shop/TimedShopGroupController.h"
#include "screens/shop/store/ShopManager.h"

namespace Game
{
using namespace GameEngine;

// clang-format off
DESCRIBE(MarkerBase) { BASE(WindowedDataAsset); }
DESCRIBE(MarkerCondition) { BASE(MarkerBase); FIELDS(ConditionPrototypeWrapper); }
DESCRIBE(MarkerMulti) { BASE(MarkerBase); FIELDS(Markers); }
DESCRIBE(MarkerLootBoxCanOpen) { BASE(MarkerBase); }
DESCRIBE(MarkerLootBoxCanStartOpen) { BASE(MarkerBase); }
DESCRIBE(MarkerShopFreeItem) { BASE(MarkerBase); }
DESCRIBE(MarkerSupportPlace) { BASE(MarkerBase); }
DESCRIBE(MarkerWeaponUpgrade) { BASE(MarkerBase); }
// clang-format on

namespace
{
// The result of `count` is added as an int. A predicate's true adds 1, so the same helper counts
// matches and adds up subtotals.
template <class Range, class Count>
int Sum(const Range& range, Count count)
{
    int sum = 0;
    for (const auto& element : range)
        sum += count(element);
    return sum;
}

bool IsOpen(const LBSlotStateInfo& slot)
{
    return slot.State == LBSlotState::Open;
}

// A free price is not enough: the group's controller must also allow the purchase at this moment.
// Its reason for refusing is dropped, as a count has no use for it. A null item is simply not
// free.
bool IsFreeToTake(const std::shared_ptr<ShopItemController>& item)
{
    if (!item || (item->CostType() != ItemCostType::Free && item->CostType() != ItemCostType::FreeTimer))
        return false;
    std::string refusal;
    return item->GroupController->CanBuyItem(item->ShopBuyArgs, refusal);
}

// The lock and the expiry are tested before the items, so a closed group gives 0 whatever it
// holds.
int CountFreeItems(const std::shared_ptr<ShopGroup>& group)
{
    if (!group)
        return 0;
    if (group->IsUnlockable() && !group->AsUnlockable()->IsUnlocked())
        return 0;
    if (group->IsExpirable() && group->AsExpireable()->IsExpired())
        return 0;
    return Sum(group->Controller->GetShopItems(), IsFreeToTake);
}

// The result stays null while there is no shop manager, so callers must test it or pass it to
// CountFreeItems, which does.
std::shared_ptr<ShopGroup> FindShopGroup(const std::string& guid)
{
    std::shared_ptr<ShopGroup> group;
    if (ShopManager::Instance)
        ShopManager::Instance->TryFind(guid, group);
    return group;
}

bool WantsATap(const SupportPlaceStateInfo& place)
{
    using enum SupportPlaceState;
    return place.State == Unlocked || place.State == Open || place.State == RewardReady;
}

// The state of a place depends on its episode's config as well as on the user, so progress without
// a config counts as 0.
int CountPlaces(const std::shared_ptr<EpisodeProgress>& progress, const User& user)
{
    const auto episode = progress ? Database::Get<EpisodeConfig>(progress->GUID) : nullptr;
    if (!episode)
        return 0;
    return Sum(progress->SupportPlaces,
               [&](const auto& place) { return WantsATap(GetStateInfo(place.second, *episode, user)); });
}

// An owned weapon is judged by its upgrade, any other by its construction, and then only if it
// uses fragments at all. Just the fragment part of the answer is read, so other obstacles do not
// lower the count.
bool HasEnoughFragments(const WeaponPrototype& weapon, const User& user)
{
    if (user.Inventory.Contains(weapon.Guid))
        return CanUpgrade(user, weapon.Guid).IsEnoughFragments;
    return weapon.IsFragmentsUsed() && CanBuild(user, weapon.Guid).IsEnoughFragments;
}
}

// Changes the caller's variable, which the caller must then pass on to whatever it asks. A view
// starts at 0, so the outermost counter runs at 1; level 32 still passes and level 33 throws.
void MarkerBase::CheckDepth(int& depth) const
{
    if (++depth > MaxDepth)
        throw GameEngineException("Max condition depth reached: " + Name());
}

// Bootstrap is tested first, so the login is not read before the game has started. `user` is
// written in both cases and is null when this returns true.
bool MarkerBase::NoUser(const User*& user) const
{
    user = Bootstrap::Instance ? Login::User.get() : nullptr;
    return !user;
}

// The depth is checked before the player is looked up, so a call that is too deep throws even
// while nobody is signed in.
const User* MarkerBase::UserAtDepth(int& depth) const
{
    CheckDepth(depth);
    const User* user = nullptr;
    return NoUser(user) ? nullptr : user;
}

int MarkerCondition::GetCountBase(int depth) const
{
    const User* user = UserAtDepth(depth);
    // The condition gets the raised depth, so conditions and counters draw on one limit. The
    // result is 1 or 0.
    return user && ConditionPrototypeWrapper && ConditionPrototypeWrapper->GetConfig()->IsMet(*user, depth);
}

int MarkerMulti::GetCountBase(int depth) const
{
    CheckDepth(depth);
    // The lambda copies the depth after it was raised, so all entries start from the same level:
    // the limit bounds the nesting, not the length of the list. Empty entries add 0, and something
    // that two entries both count is added twice.
    return Sum(Markers, [depth](const auto& marker) { return marker ? marker->GetCountBase(depth) : 0; });
}

int MarkerLootBoxCanOpen::GetCountBase(int depth) const
{
    const User* user = UserAtDepth(depth);
    return user ? Sum(LBGetStates(user->Inventory), IsOpen) : 0;
}

int MarkerLootBoxCanOpen::GetCountSlot(int depth, int lootBoxSlotIndex) const
{
    const User* user = UserAtDepth(depth);
    if (!user)
        return 0;
    const auto slots = Utility::ToVector(LBGetStates(user->Inventory));
    // The index comes from data, so a negative one or one past the last slot gives 0 instead of
    // reading outside the vector. std::ssize is signed, which keeps the comparison with an int
    // correct.
    return lootBoxSlotIndex >= 0 && lootBoxSlotIndex < std::ssize(slots) && IsOpen(slots[lootBoxSlotIndex]);
}

int MarkerLootBoxCanStartOpen::GetCountBase(int depth) const
{
    const User* user = UserAtDepth(depth);
    // A flag rather than a number: the result is 1 however many boxes could start.
    return user && LBCanStartOpenAny(Utility::ToVector(LBGetStates(user->Inventory)));
}

int MarkerShopFreeItem::GetCountBase(int depth) const
{
    // The shop counts ask the shop manager and not the user, so only the depth is checked here.
    CheckDepth(depth);
    return ShopManager::Instance ? Sum(ShopManager::Instance->GetShopGroups(), CountFreeItems) : 0;
}

int MarkerShopFreeItem::GetCountShopGroup(int depth, const std::string& shopGoupGuid) const
{
    CheckDepth(depth);
    return CountFreeItems(FindShopGroup(shopGoupGuid));
}

int MarkerShopFreeItem::GetCountShopItem(int depth, const std::string& shopGoupGuid, int slotIndex) const
{
    CheckDepth(depth);
    const auto group = FindShopGroup(shopGoupGuid);
    // An unknown group gives 0 here, and a null item is turned down by IsFreeToTake.
    return group && IsFreeToTake(group->Controller->TryGetShopItem(slotIndex));
}

int MarkerSupportPlace::GetCountBase(int depth) const
{
    const User* user = UserAtDepth(depth);
    // The episodes are stored by key, and `second` is the progress. Only episodes found in the
    // user's own data are counted.
    return user ? Sum(user->Episodes, [user](const auto& episode) { return CountPlaces(episode.second, *user); }) : 0;
}

int MarkerSupportPlace::GetCountEpisode(int depth, const std::string& episodeGuid) const
{
    const User* user = UserAtDepth(depth);
    return user ? CountPlaces(user->FindEpisode(episodeGuid), *user) : 0;
}

int MarkerSupportPlace::GetCountNode(int depth, const std::string& episodeGuid,
                                     const std::string& supportPlaceGuid) const
{
    const User* user = UserAtDepth(depth);
    return user && WantsATap(GetStateInfo(supportPlaceGuid, episodeGuid, *user));
}

int MarkerWeaponUpgrade::GetCountBase(int depth) const
{
    const User* user = UserAtDepth(depth);
    if (!user)
        return 0;
    // Goes through all weapons of the database rather than the inventory, because weapons that the
    // player could build but does not own count too.
    return Sum(Database::Get<WeaponPrototype>(),
               [user](const auto& weapon) { return HasEnoughFragments(*weapon, *user); });
}

int MarkerWeaponUpgrade::GetCountWeaponResource(int depth, ResourceId resourceId) const
{
    const User* user = UserAtDepth(depth);
    if (!user)
        return 0;
    return Sum(Database::Get<WeaponPrototype>(), [&](const auto& weapon) {
        // The resource is compared first, so the fragment check runs only for weapons that use it.
        return weapon->ResourceId == resourceId && HasEnoughFragments(*weapon, *user);
    });
}

int MarkerWeaponUpgrade::GetCountWeapon(int depth, const std::optional<std::string>& weaponGuid) const
{
    const User* user = UserAtDepth(depth);
    const auto weapon = Database::Get<WeaponPrototype>(weaponGuid);
    // One weapon gives 1 or 0; a weapon that the database does not find gives 0.
    return user && weapon && HasEnoughFragments(*weapon, *user);
}
}
