#include "platform/sdk/LocalAnalytics.h"

#include "platform/sdk/EventParamsText.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

void LocalAnalytics::Open(bool isOpen) {
    SdkLog::Write(std::string("Analytics.Open(") + (isOpen ? "true" : "false") + ")");
    open_ = isOpen;
}

void LocalAnalytics::SetUserId(std::string userId) {
    SdkLog::Write("Analytics.SetUserId(" + userId + ")");
    userId_ = std::move(userId);
}

void LocalAnalytics::SetUserLevel(int level) {
    SdkLog::Write("Analytics.SetUserLevel(" + std::to_string(level) + ")");
    level_ = level;
}

void LocalAnalytics::TrackEvent(std::string name, EventParams params) {
    SdkLog::Write("Analytics.TrackEvent(" + name + ": " + EventParamsText::Of(params) + ")");
    events_.push_back({std::move(name), {}, std::move(params), 0});
}

}  // namespace platform::sdk
