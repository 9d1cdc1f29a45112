// The device's local notifications: schedule one (title, text, device-local time as
// "yyyy-MM-dd HH:mm:ss", daily repeat) and remove every one this application scheduled.
#pragma once

#include <string>

namespace platform::sdk {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // ArgumentException for a time that is not "yyyy-MM-dd HH:mm:ss"; nothing is scheduled then.
    virtual void AddLocalNotification(std::string title, std::string content, std::string localTime,
                                      bool repeat) = 0;
    virtual void ClearAllNotifications() = 0;
};

}  // namespace platform::sdk
