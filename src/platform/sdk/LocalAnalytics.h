// The analytics SDK here: records every call.
#pragma once

#include <vector>

#include "platform/sdk/IAnalytics.h"
#include "platform/sdk/TrackedEvent.h"

namespace platform::sdk {

class LocalAnalytics final : public IAnalytics {
public:
    void Open(bool isOpen) override;
    void SetUserId(std::string userId) override;
    void SetUserLevel(int level) override;
    void TrackEvent(std::string name, EventParams params = {}) override;

    bool IsOpen() const { return open_; }
    const std::string& UserId() const { return userId_; }
    int UserLevel() const { return level_; }
    const std::vector<TrackedEvent>& Events() const { return events_; }

private:
    bool open_ = false;
    std::string userId_;
    int level_ = 0;
    std::vector<TrackedEvent> events_;
};

}  // namespace platform::sdk
