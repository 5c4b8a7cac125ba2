#include "app/desktop/DesktopNotifications.h"

#include "app/Environment.h"
#include "engine/assets/Assets.h"
#include "utility/Log.h"

#include <libnotify/notify.h>

namespace Game
{
namespace
{
bool ShowOnDesktop(const Notification& notification)
{
    if (!Environment::Current().UseDesktop || !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    if (!notify_is_initted() && !notify_init("Ionweave"))
        return false;

    const std::string& name = notification.LargeIcon.empty() ? notification.SmallIcon : notification.LargeIcon;
    const auto icon = std::filesystem::absolute(Engine::Assets::Folder() / "app/reminder-icons" / (name + ".svg"));
    NotifyNotification* bubble =
        notify_notification_new(notification.Title.c_str(), notification.Body.c_str(), icon.c_str());
    const bool shown = notify_notification_show(bubble, nullptr);
    g_object_unref(bubble);
    return shown;
}
}

void DesktopNotifications::DeliverDue()
{
    // Reminders are dated on the player's own clock, as the phone's system keeps them.
    const auto now = Utility::DateTime::Now();
    std::erase_if(_pending, [&](const Notification& notification) {
        if (notification.DeliveryTime > now)
            return false;
        if (!ShowOnDesktop(notification))
            Utility::Log::T("Reminder: " + notification.Title + ": " + notification.Body);
        return true;
    });
}
}
