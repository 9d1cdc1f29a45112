// The analytics SDK: a generic event sink that the game's analytics facade calls.
#pragma once

#include <string>

#include "platform/sdk/EventParams.h"

namespace platform::sdk {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Starts (true) or pauses (false) the session.
    virtual void Open(bool isOpen) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void SetUserLevel(int level) = 0;
    virtual void TrackEvent(std::string name, EventParams params = {}) = 0;
};

}  // namespace platform::sdk
