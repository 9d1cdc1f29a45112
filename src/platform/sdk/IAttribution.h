// The attribution SDK: started once with the application id and the developer key (a build setting,
// never logged), then named users, events with string maps, a purchase event with revenue, and the push
// token for uninstall measurement. Nothing comes back into the game.
#pragma once

#include <string>

#include "platform/sdk/AttributionKeys.h"
#include "platform/sdk/EventParams.h"

namespace platform::sdk {

class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void SetAppId(std::string appId) = 0;
    // `callbackObject` names the scene object the SDK sends its callbacks to.
    virtual void Start(std::string devKey, std::string callbackObject) = 0;
    virtual void SetCurrencyCode(std::string code) = 0;
    virtual void SetCustomerUserId(std::string userId) = 0;
    virtual void TrackEvent(std::string name, EventParams params) = 0;
    virtual void SetUninstallToken(std::string pushToken) = 0;
};

}  // namespace platform::sdk
