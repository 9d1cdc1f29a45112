// The push-messaging SDK: delivers the device's push token (at any time, possibly more than once).
#pragma once

#include <string>

#include "platform/base/Event.h"

namespace platform::sdk {

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    // The latest token; "" before the first.
    virtual std::string Token() const = 0;
    // Fired on the main thread with each token received.
    virtual Event<std::string>& TokenReceived() = 0;
};

}  // namespace platform::sdk
