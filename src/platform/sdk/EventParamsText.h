// The text of event parameters for the SDK log: "k=v, k2=v2".
#pragma once

#include <string>

#include "platform/sdk/EventParams.h"

namespace platform::sdk {

class EventParamsText {
public:
    static std::string Of(const EventParams& params);
};

}  // namespace platform::sdk
