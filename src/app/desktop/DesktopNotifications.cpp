#include "app/desktop/DesktopNotifications.h"

#include "app/Environment.h"
#include "engine/assets/Assets.h"
#include "utility/Log.h"

#include <algorithm>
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

void DesktopNotifications::Schedule(Notification notification)
{
    // A reminder is dated on the local clock, but it is due once its delay has passed: across a change to or from
    // summer time the local clock would bring it an hour early or late.
    _due.push_back(Utility::DateTime::UtcNow() + (notification.DeliveryTime - Utility::DateTime::Now()));
    _pending.push_back(std::move(notification));
}

void DesktopNotifications::CancelAll()
{
    _pending.clear();
    _due.clear();
}

void DesktopNotifications::DeliverDue()
{
    const auto now = Utility::DateTime::UtcNow();
    // After the computer has slept, several can be due at once; the come-back ones share their words, and the player
    // reads each text once.
    std::vector<Notification> shown;
    for (std::size_t i = 0; i < _pending.size();)
    {
        if (_due[i] > now)
        {
            ++i;
            continue;
        }
        Notification notification = std::move(_pending[i]);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        _due.erase(_due.begin() + static_cast<std::ptrdiff_t>(i));
        if (std::ranges::any_of(shown, [&](const Notification& earlier) {
                return earlier.Title == notification.Title && earlier.Body == notification.Body;
            }))
            continue;
        if (!ShowOnDesktop(notification))
            Utility::Log::T("Reminder: " + notification.Title + ": " + notification.Body);
        shown.push_back(std::move(notification));
    }
}
}
