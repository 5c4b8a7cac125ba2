/*
 * Turns the signed-in user's state into a set of scheduled reminders. Wake has to run first, as it
 * creates Manager and reads the stored switch; Initialize then sets up the channel and ties
 * OnUserUpdate to user changes. OnUserUpdate goes through the sources one by one, and each of them
 * ends in SendNotification, which converts a wait into a delivery time. The switch is static, so
 * it is shared by the whole process and not tied to one instance.
 */
#include "app/services/Notifications.h"

#include "app/Bootstrap.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/Environment.h"
#include "app/session/Login.h"
#include "engine/assets/ContentFields.h"
#include "engine/scene/KeepFirstAcrossReloads.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/shop/AdsShopGroupController.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"
#include "screens/shop/store/ShopManager.h"

namespace Game
{
using namespace GameEngine;
using Utility::TimeSpan;
using Utility::SceneKit::StoredSettingAction;
using Utility::SceneKit::StoredSettingsExtensions::StoredSetting;

namespace
{
// The player's choice is stored under this key; under another name it would not be found, and the
// switch would fall back to on.
const std::string EnabledKey = "Notifications.Enabled";
const Utility::SColor _SMALL_ICON_COLOR{60, 239, 255, 255};
constexpr const char* _SMALL_ICON = "icon_0";
constexpr const char* _LARGE_ICON_ADS = "icon_ads";
constexpr const char* _LARGE_ICON_COMEBACK = "icon_comeback";
constexpr const char* _LARGE_ICON_FREECOINS = "icon_freecoins";
constexpr const char* _LARGE_ICON_FULLENERGY = "icon_fullenergy";
constexpr const char* _LARGE_ICON_LOOTBOX = "icon_lootbox";
constexpr const char* _LARGE_ICON_NEWDEALS = "icon_newdeals";
constexpr const char* _LARGE_ICON_SUPPORTPLACE = "icon_supportplace";
}

DESCRIBE(Notifications::NotificationInfo)
{
    FIELDS(Title, Body);
}

DESCRIBE(Notifications)
{
    BASE(Engine::Component);
    FIELDS(_lootBoxNotification, _shopNotification, _shopAdsNotification, _shopCoinsNotification, _nDaysNotification,
           _staminaNotification, _supportPlaceNotification);
}

void Notifications::Wake()
{
    // Assigned before the early return below, because Update uses Manager without a null check,
    // whichever instance it runs on.
    Manager = std::make_shared<DesktopNotifications>();
    if (!Engine::KeepFirstAcrossReloads(Instance, *this))
        return;
    // Now, and not after the sign-in: a save before that would overwrite the player's choice with the default.
    DoStoredSettingAction(StoredSettingAction::Get);
}

void Notifications::Save()
{
    DoStoredSettingAction(StoredSettingAction::Set);
}

void Notifications::DoStoredSettingAction(StoredSettingAction action)
{
    // A folder that has never stored the switch has it on, whatever an earlier run of the game in this process chose.
    if (action == StoredSettingAction::Get)
        _enabled = true;
    // One call serves both directions: Get may replace the default just put into _enabled, while
    // Set stores its present value.
    StoredSetting(EnabledKey, action, _enabled);
}

// Takes effect at once: switching off cancels what is scheduled, switching on schedules it again.
// The choice is not stored until Save is called, and Instance must have woken before.
void Notifications::SetEnabled(bool enabled)
{
    _enabled = enabled;
    Instance->OnUserUpdate();
}

void Notifications::Initialize()
{
    Manager->Initialize({"channel_main", "Main Channel", "Generic notifications"});
    // Covers the user who is already signed in, as the subscription below reports only later
    // changes.
    OnUserUpdate();
    Bootstrap::Instance->UserUpdatedLate.Subscribe(this, [this](const UserUpdateEventArgs&) { OnUserUpdate(); });
}

void Notifications::OnUserUpdate()
{
    const auto user = Login::User;
    // Cancelling comes before the test, so that a missing user or a switch turned off also clears
    // what was scheduled earlier.
    Manager->CancelAll();
    if (!user || !_enabled)
        return;

    if (Environment::Current().DebugBuild)
        Test(10);
    LootBox(*user);
    SupportPlace(*user);
    Stamina(*user);
    // Both waits run from the latest user update, because each update schedules them again: an
    // update on day 2 moves the three-day reminder to day 5.
    NDays(3);
    NDays(7);
    Shop();
}

void Notifications::Test(int seconds)
{
    SendNotification("TestTitle", "TestBody\nNewLine", TimeSpan::FromSeconds(seconds), _LARGE_ICON_COMEBACK);
}

void Notifications::NDays(int days)
{
    SendNotification(_nDaysNotification, TimeSpan::FromDays(days), _LARGE_ICON_COMEBACK);
}

void Notifications::LootBox(const User& user)
{
    // Each opening slot gets a reminder of its own, so two opening boxes give two with the same
    // text and different times.
    for (const LBSlotStateInfo& slot : LBGetStates(user.Inventory))
        if (slot.State == LBSlotState::Opening)
            SendNotification(_lootBoxNotification, slot.RemainingTime, _LARGE_ICON_LOOTBOX);
}

void Notifications::SupportPlace(const User& user)
{
    // Places are taken from every episode, with no filter on the one being played.
    for (const auto& [episodeGuid, episode] : user.Episodes)
        for (const auto& [placeGuid, progress] : Utility::Require(episode, "An episode's progress").SupportPlaces)
        {
            const SupportPlaceStateInfo place = GetStateInfo(progress, episodeGuid, user);
            if (place.State == SupportPlaceState::Opening)
                SendNotification(_supportPlaceNotification, place.RemainingTime, _LARGE_ICON_SUPPORTPLACE);
        }
}

void Notifications::Stamina(const User& user)
{
    const auto stamina = user.Inventory.Stamina();
    // Only a stock below half is worth a reminder, but it is timed for the full refill. With a
    // maximum of 20, a quantity of 9 schedules one and 10 does not.
    if (stamina && stamina->Quantity() < stamina->MaxValue() / 2)
        SendNotification(_staminaNotification, stamina->GetInfo().FullRefillIn(), _LARGE_ICON_FULLENERGY);
}

void Notifications::Shop()
{
    // Without a shop manager only the shop's reminders are left out; the others are already
    // scheduled by now.
    if (!ShopManager::Instance)
        return;
    for (const auto& group : ShopManager::Instance->GetShopGroups())
    {
        ShopExpiry(*group->Controller);
        FreeCoins(*group->Controller);
    }
}

void Notifications::ShopExpiry(const ShopGroupController& group)
{
    // The cast gives null for a group whose class does not implement IExpireable, and such a group
    // gets no expiry reminder.
    const auto* offer = dynamic_cast<const IExpireable*>(&group);
    if (!offer || !offer->IsExpiring())
        return;
    // Ads groups have their own text and icon, so they are dealt with before the text shared by
    // the remaining groups.
    if (dynamic_cast<const AdsShopGroupController*>(&group))
        return SendNotification(_shopAdsNotification, offer->ExpireIn(), _LARGE_ICON_ADS);
    const bool isDeals = dynamic_cast<const DailyDealsShopGroupController*>(&group);
    SendNotification(_shopNotification, offer->ExpireIn(), isDeals ? _LARGE_ICON_NEWDEALS : "");
}

void Notifications::FreeCoins(ShopGroupController& group)
{
    for (const auto& item : group.GetShopItems())
    {
        if (item->SlotType() != ItemSlotType::Available || item->CostType() != ItemCostType::FreeTimer)
            continue;
        const auto currency = item->SelectedCost().Currency;
        if (!currency)
            continue;
        const auto allowance = group.User->Inventory.GetValue<CurrencyItem>(currency->Guid);
        // A quantity of 0 means the free allowance is used up and its timer is worth waiting for;
        // with any left, there is nothing to announce. Two items with the same currency each
        // schedule a reminder.
        if (allowance && allowance->Quantity() == 0 && currency->HaveTimer())
            SendNotification(_shopCoinsNotification, allowance->Timer(), _LARGE_ICON_FREECOINS);
    }
}

void Notifications::SendNotification(const NotificationInfo& notificationInfo, TimeSpan timeSpan, std::string largeIcon)
{
    // The texts are resolved now, so a reminder keeps the wording it had when it was scheduled.
    SendNotification(notificationInfo.Title.Value(), notificationInfo.Body.Value(), timeSpan, std::move(largeIcon));
}

void Notifications::SendNotification(std::string title, std::string body, TimeSpan timeSpan, std::string largeIcon)
{
    // The database may make a wait longer than the calendar runs: such a one is never over.
    const Utility::DateTime now = Utility::DateTime::Now();
    // Compared by subtraction, because now + timeSpan could itself run past the largest date. The
    // same now is used below, so the check holds for the delivery time.
    if (timeSpan > Utility::DateTime::MaxValue() - now)
        return;
    Manager->Schedule({.Title = std::move(title),
                       .Body = std::move(body),
                       .DeliveryTime = now + timeSpan,
                       .ShouldAutoCancel = true,
                       .SmallIcon = _SMALL_ICON,
                       .LargeIcon = std::move(largeIcon),
                       .Color = _SMALL_ICON_COLOR});
}
}
