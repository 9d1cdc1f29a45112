// FlintNotificationExtension: posting on the FlintNotification bus from a component.
#pragma once

#include <any>
#include <string_view>

#include "framework/FlintNotification.h"

namespace Flint {

// Posts through the bus with `script` as the sender.
class FlintNotificationExtension {
public:
    static void PostEvent(platform::Component* script, const EventKey& eventType,
                          std::string_view methodName, const std::any& arg = {}) {
        FlintNotification::Instance().Post(script, eventType, methodName, arg);
    }
};

}  // namespace Flint
