#pragma once

#include "app/services/INotificationService.h"
#include "engine/scene/Component.h"
#include "scene-toolkit/StoredSettings.h"
#include "ui/localization/Localization.h"

namespace GameEngine
{
class ShopGroupController;
struct UserUpdateEventArgs;
class User;
}

namespace Game
{
// Reminds the player of what finishes while they are elsewhere: a box, a chest, the stamina, the shop's offers; and,
// three and seven days on, of the game itself. It tracks none of them; whenever the user changes it cancels all and
// schedules the whole set anew. It outlives restarts of the scene.
class Notifications : public Engine::Component
{
public:
    DESCRIBED(Notifications);

    struct NotificationInfo
    {
        DESCRIBED(NotificationInfo);

        LocalizedText Title;
        LocalizedText Body;
    };

    static inline Engine::Ref<Notifications> Instance;

    static bool Enabled() { return _enabled; }
    static void SetEnabled(bool enabled);
    // Into the settings store, which the caller flushes.
    static void Save();

    // Waking makes it the desktop's.
    std::shared_ptr<INotificationService> Manager;

    // After every sign-in.
    void Initialize();
    void OnUserUpdate();
    // The same, in the form of a handler of the root's user updates; the argument is not needed. Initialize subscribes
    // a lambda instead, so nothing calls this one.
    void OnUserUpdate(const GameEngine::UserUpdateEventArgs&) { OnUserUpdate(); }

    static void DoStoredSettingAction(Utility::SceneKit::StoredSettingAction action);

    void Test(int seconds);
    void NDays(int days);
    void LootBox(const GameEngine::User& user);
    void SupportPlace(const GameEngine::User& user);
    void Stamina(const GameEngine::User& user);
    void Shop();
    // What these say does not depend on the player.
    void NDays(const GameEngine::User&, int days) { NDays(days); }
    void Shop(const GameEngine::User&) { Shop(); }
    void SendNotification(const NotificationInfo& notificationInfo, Utility::TimeSpan timeSpan, std::string largeIcon);
    void SendNotification(std::string title, std::string body, Utility::TimeSpan timeSpan, std::string largeIcon);

    // The application root may save as soon as it has woken.
    int WakeOrder() const override { return -1000; }

private:
    void Wake() override;
    void Update() override { Manager->DeliverDue(); }

    void ShopExpiry(const GameEngine::ShopGroupController& group);
    void FreeCoins(GameEngine::ShopGroupController& group);

    static inline bool _enabled = true;

    NotificationInfo _lootBoxNotification;
    NotificationInfo _shopNotification;
    NotificationInfo _shopAdsNotification;
    NotificationInfo _shopCoinsNotification;
    NotificationInfo _nDaysNotification;
    NotificationInfo _staminaNotification;
    NotificationInfo _supportPlaceNotification;
};
}
