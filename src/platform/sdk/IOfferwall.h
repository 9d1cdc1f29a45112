// The offerwall SDK: connects with the SDK key (a build setting, never logged), takes the user's
// privacy consent, user id, level and cohort, tracked events of two, three or five parts and store
// purchase records, makes placements and shows the SDK's own earned-currency alert.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/sdk/IOfferwallListener.h"
#include "platform/sdk/IOfferwallPlacement.h"

namespace platform::sdk {

class IOfferwall {
public:
    virtual ~IOfferwall() = default;

    // Answers ConnectSucceeded or ConnectFailed (with the error) in a later frame.
    virtual void Connect(std::string sdkKey) = 0;
    virtual bool IsConnected() const = 0;
    virtual Event<>& ConnectSucceeded() = 0;
    virtual Event<std::string>& ConnectFailed() = 0;

    // The consent value the user gave and whether the user is under the data-protection rules.
    virtual void SetUserConsent(std::string consent, bool subjectToDataRules) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void SetUserLevel(int level) = 0;
    virtual void SetCohortVariable(int index, std::string value) = 0;

    virtual void TrackEvent(std::string eventName, std::int64_t value) = 0;
    virtual void TrackEvent(std::string category, std::string eventName, std::int64_t value) = 0;
    virtual void TrackEvent(std::string category, std::string eventName, std::string param1,
                            std::string param2, std::int64_t value) = 0;
    virtual void TrackStorePurchase(std::string productDetails, std::string purchaseData,
                                    std::string signature, std::string campaignId) = 0;

    // The listener must stay alive while set.
    virtual void SetListener(IOfferwallListener* listener) = 0;
    virtual std::shared_ptr<IOfferwallPlacement> CreatePlacement(std::string name) = 0;
    virtual void ShowEarnedCurrencyAlert() = 0;
};

}  // namespace platform::sdk
