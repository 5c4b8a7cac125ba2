/*
 * Moves weapons between the slots of a fit and sends build and upgrade requests to the server.
 * PutWeapon chooses between a plain mount and a move, and the move itself ends in MountWeapon, so
 * each weapon placed passes the editor's check. The rest are small tests on the user's inventory
 * and the fit.
 */
#include "screens/hangar/UIArsenalUtils.h"

#include "app/BSExtensions.h"
#include "app/session/Login.h"
#include "app/session/Net.h"
#include "backend-client/api/Apis.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/UpgradeExtensions.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/User.h"
#include "screens/hangar/ArsenalPanel.h"
#include "screens/hangar/FitEditor.h"
#include "screens/shop/NoResourcePanel.h"

namespace Game
{
using namespace Engine;
using GameEngine::CanChangeResult;

namespace UIArsenalUtils
{
Task<> MountWeapon(ChangeWeaponData data, std::string weaponGuid, Callback successCallback)
{
    FitEditor& editor = Utility::Require(data.fitEditor, "The fit editor");
    std::shared_ptr<GameEngine::WeaponItem> owned;
    const CanChangeResult verdict = editor.CanSetWeapon(data.requestSlotIndex, weaponGuid, owned);
    // The verdict then fails the next test as well, so after the message the attempt ends without
    // the callback.
    if (verdict == CanChangeResult::ColorUsed)
        co_await data.arsenal->WeaponColorUsedHandler();
    if (verdict != CanChangeResult::True)
        co_return;

    co_await editor.SetWeaponAsync(data.requestSlotIndex, weaponGuid);
    if (successCallback)
        successCallback();
}

Task<> ChangeWeapon(ChangeWeaponData data, Callback callback)
{
    FitEditor& editor = Utility::Require(data.fitEditor, "The fit editor");
    // Read before the slot is emptied, because it is needed afterwards to put this weapon
    // elsewhere.
    const auto displaced = editor.GetWeaponMount(data.requestSlotIndex).WeaponItem;
    const int from = editor.IndexOf(data.weapon);
    // Both slots are tested before the first removal, so a refusal for either leaves the fit
    // untouched.
    const bool canLeave = editor.CanRemoveWeapon(from) == CanChangeResult::True;
    if (!canLeave || editor.CanRemoveWeapon(data.requestSlotIndex) != CanChangeResult::True)
        co_return;

    // Both slots are emptied first, so that neither weapon still sits in its old place when
    // CanSetWeapon is asked. With A in slot 1 and B in slot 3, moving A to 3 clears both, mounts A
    // in 3 and then B in 1.
    co_await editor.RemoveWeaponAsync(from);
    co_await editor.RemoveWeaponAsync(data.requestSlotIndex);
    co_await MountWeapon(data, Utility::Require(data.weapon, "The weapon").Key());
    if (displaced)
    {
        // The data was passed by value, so turning it towards the old slot doesn't reach the
        // caller's copy.
        data.requestSlotIndex = from;
        co_await MountWeapon(data, displaced->Key());
    }
    if (callback)
        callback();
}

Task<> PutWeapon(ChangeWeaponData data, Callback callback)
{
    const std::string guid = Utility::Require(data.weapon, "The weapon").Key();
    const bool isMounted = Utility::Require(data.fitEditor, "The fit editor").IndexOf(data.weapon) >= 0;
    return isMounted ? ChangeWeapon(data, std::move(callback)) : MountWeapon(data, guid, std::move(callback));
}

Task<Answer> BuildWeapon(std::shared_ptr<GameEngine::User> user, std::string weaponGuid)
{
    // The refusal has the shape of a server answer, so the caller can check both in the same way.
    if (!GameEngine::CanBuild(Utility::Require(user, "The user"), weaponGuid).CanBuild)
        co_return WebClient::GenericGameplayResponse({}, false, "No enough resources");

    const WebClient::BuildItemCommand command(weaponGuid);
    const Answer answer = co_await Net::Instance().UserProfileApi->ApiUserProfileBuildItemPostAsync(command);
    co_return BSExtensions::ThrowIfError(BSExtensions::Handle(answer, true), "Error in upgrade weapon");
}

Task<> UpgradeItem(std::string itemGuid, std::string failureMessage)
{
    const WebClient::UpgradeItemCommand command(itemGuid);
    const Answer answer = co_await Net::Instance().UserProfileApi->ApiUserProfileUpgradeItemPostAsync(command);
    BSExtensions::ThrowIfError(BSExtensions::Handle(answer, true), failureMessage);
}

bool OfferMissingCoins(AssetRef<GenericPanelRef> noResourcePanelRef, int coinsCost)
{
    const auto coins = Login::RequireUser().Inventory.Coins();
    // No coin entry counts as 0 coins. Having exactly the cost is enough: 50 coins for a cost of
    // 50 opens no dialog.
    if (coinsCost <= (coins ? coins->Quantity() : 0))
        return false;
    noResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(EProductType::COINS, coinsCost);
    return true;
}

bool CheckUpgradable(const GameEngine::WeaponItem& weapon)
{
    return GameEngine::CanUpgrade(Login::RequireUser(), weapon.Key()).IsEnoughFragments;
}

int GetNonEmptyWeaponMountFitCount(const FitEditor& fitEditor)
{
    return static_cast<int>(fitEditor.GetMountedWeaponItems().size());
}

bool CheckChangable(const GameEngine::WeaponItem* weapon, int nonEmptyMountFitCount)
{
    // Exchanging places takes at least two mounted weapons.
    return weapon && nonEmptyMountFitCount >= 2;
}
}
}
