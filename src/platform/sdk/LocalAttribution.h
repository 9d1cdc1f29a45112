// The attribution SDK here: records every call; the key and the push token show in the log only masked.
#pragma once

#include <vector>

#include "platform/sdk/IAttribution.h"
#include "platform/sdk/TrackedEvent.h"

namespace platform::sdk {

class LocalAttribution final : public IAttribution {
public:
    void SetAppId(std::string appId) override;
    void Start(std::string devKey, std::string callbackObject) override;
    void SetCurrencyCode(std::string code) override;
    void SetCustomerUserId(std::string userId) override;
    void TrackEvent(std::string name, EventParams params) override;
    void SetUninstallToken(std::string pushToken) override;

    const std::string& AppId() const { return appId_; }
    bool Started() const { return started_; }
    const std::string& DevKey() const { return devKey_; }
    const std::string& CallbackObject() const { return callbackObject_; }
    const std::string& CurrencyCode() const { return currency_; }
    const std::string& CustomerUserId() const { return userId_; }
    const std::string& UninstallToken() const { return uninstallToken_; }
    const std::vector<TrackedEvent>& Events() const { return events_; }

private:
    std::string appId_;
    bool started_ = false;
    std::string devKey_;
    std::string callbackObject_;
    std::string currency_;
    std::string userId_;
    std::string uninstallToken_;
    std::vector<TrackedEvent> events_;
};

}  // namespace platform::sdk
