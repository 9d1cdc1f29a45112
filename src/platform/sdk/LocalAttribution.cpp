#include "platform/sdk/LocalAttribution.h"

#include "platform/sdk/EventParamsText.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

void LocalAttribution::SetAppId(std::string appId) {
    SdkLog::Write("Attribution.SetAppId(" + appId + ")");
    appId_ = std::move(appId);
}

void LocalAttribution::Start(std::string devKey, std::string callbackObject) {
    SdkLog::Write("Attribution.Start(key=" + SdkLog::Mask(devKey) + ", callback=" + callbackObject +
                  ")");
    started_ = true;
    devKey_ = std::move(devKey);
    callbackObject_ = std::move(callbackObject);
}

void LocalAttribution::SetCurrencyCode(std::string code) {
    SdkLog::Write("Attribution.SetCurrencyCode(" + code + ")");
    currency_ = std::move(code);
}

void LocalAttribution::SetCustomerUserId(std::string userId) {
    SdkLog::Write("Attribution.SetCustomerUserId(" + userId + ")");
    userId_ = std::move(userId);
}

void LocalAttribution::TrackEvent(std::string name, EventParams params) {
    SdkLog::Write("Attribution.TrackEvent(" + name + ": " + EventParamsText::Of(params) + ")");
    events_.push_back({std::move(name), {}, std::move(params), 0});
}

void LocalAttribution::SetUninstallToken(std::string pushToken) {
    SdkLog::Write("Attribution.SetUninstallToken(" + SdkLog::Mask(pushToken) + ")");
    uninstallToken_ = std::move(pushToken);
}

}  // namespace platform::sdk
