// The notification service here: keeps what is scheduled, in order, until cleared.
#pragma once

#include <vector>

#include "platform/base/DateTime.h"
#include "platform/sdk/ILocalNotifications.h"

namespace platform::sdk {

class LocalNotifications final : public ILocalNotifications {
public:
    struct Scheduled {
        std::string Title;
        std::string Content;
        std::string LocalTime;  // as given
        DateTime Time;          // the same, read
        bool Repeat = false;
    };

    void AddLocalNotification(std::string title, std::string content, std::string localTime,
                              bool repeat) override;
    void ClearAllNotifications() override;

    const std::vector<Scheduled>& Pending() const { return scheduled_; }
    int ClearCount() const { return clears_; }

private:
    std::vector<Scheduled> scheduled_;
    int clears_ = 0;
};

}  // namespace platform::sdk
