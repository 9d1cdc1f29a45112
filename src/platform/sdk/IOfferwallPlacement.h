// One named advertising placement of the offerwall SDK: request its content, ask whether content is
// available and ready, show it.
#pragma once

#include <string>

namespace platform::sdk {

class IOfferwallPlacement {
public:
    virtual ~IOfferwallPlacement() = default;

    virtual const std::string& Name() const = 0;
    // Answers the listener's OnRequestSucceeded or OnRequestFailed (and OnContentReady when ready).
    virtual void RequestContent() = 0;
    virtual bool IsContentAvailable() const = 0;
    virtual bool IsContentReady() const = 0;
    // Answers OnContentShown, later OnContentDismissed.
    virtual void ShowContent() = 0;
};

}  // namespace platform::sdk
