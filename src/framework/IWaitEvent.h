// IWaitEvent: something whose events can be waited for by EventWaiter.
#pragma once

#include <any>

namespace Flint {

class IWaitEvent {
public:
    virtual ~IWaitEvent() = default;
    virtual bool IsEventFinished(const std::any& evt) = 0;
};

}  // namespace Flint
