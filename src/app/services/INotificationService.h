#pragma once

#include "utility/SColor.h"
#include "utility/time/DateTime.h"

namespace Game
{
struct Notification
{
    std::string Title;
    std::string Body;
    // On the device's clock.
    Utility::DateTime DeliveryTime;
    bool ShouldAutoCancel = false;
    std::string SmallIcon;
    // Empty for none.
    std::string LargeIcon;
    Utility::SColor Color;
};

// Whatever shows the game's reminders outside its window.
class INotificationService
{
public:
    struct Channel
    {
        std::string Id;
        std::string Name;
        std::string Description;
    };

    virtual ~INotificationService() = default;

    virtual void Initialize(const Channel& channel) = 0;
    virtual void Schedule(Notification notification) = 0;
    virtual void CancelAll() = 0;
    // Every frame, for a service that has to keep the time itself.
    virtual void DeliverDue() {}
};
}
