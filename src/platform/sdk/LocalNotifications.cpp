#include "platform/sdk/LocalNotifications.h"

#include <cctype>

#include "platform/base/ArgumentException.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

namespace {

// Exactly "yyyy-MM-dd HH:mm:ss" with a date and time that exist.
bool ReadTime(const std::string& text, DateTime& time) {
    static constexpr const char* Shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != 19) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (Shape[i] == 'd' ? !digit : text[i] != Shape[i]) {
            return false;
        }
    }
    return DateTime::TryParse(text, time);
}

}  // namespace

void LocalNotifications::AddLocalNotification(std::string title, std::string content,
                                              std::string localTime, bool repeat) {
    DateTime time;
    if (!ReadTime(localTime, time)) {
        throw ArgumentException("AddLocalNotification: the time '" + localTime +
                                "' is not yyyy-MM-dd HH:mm:ss");
    }
    SdkLog::Write("Notifications.Add(" + title + ", " + localTime + (repeat ? ", repeat" : "") +
                  ")");
    scheduled_.push_back(
        {std::move(title), std::move(content), std::move(localTime), time, repeat});
}

void LocalNotifications::ClearAllNotifications() {
    SdkLog::Write("Notifications.ClearAll()");
    scheduled_.clear();
    ++clears_;
}

}  // namespace platform::sdk
