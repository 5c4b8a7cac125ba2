#pragma once

#include "app/services/INotificationService.h"

namespace Game
{
// A desktop keeps no schedule for a program, so the reminders wait in the process and come only while the game runs.
// Where nothing can show them, they are logged.
class DesktopNotifications : public INotificationService
{
public:
    void Initialize(const Channel&) override {}
    void Schedule(Notification notification) override;
    void CancelAll() override;
    void DeliverDue() override;

    const std::vector<Notification>& Pending() const { return _pending; }

private:
    std::vector<Notification> _pending;
    // When each is due, in UTC and in the same order.
    std::vector<Utility::DateTime> _due;
};
}
