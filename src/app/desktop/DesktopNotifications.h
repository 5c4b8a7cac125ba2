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
    void Schedule(Notification notification) override { _pending.push_back(std::move(notification)); }
    void CancelAll() override { _pending.clear(); }
    void DeliverDue() override;

    const std::vector<Notification>& Pending() const { return _pending; }

private:
    std::vector<Notification> _pending;
};
}
