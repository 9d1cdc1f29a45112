// FlintEvent: what FlintNotification::Post hands to a listener handler that takes an argument.
#pragma once

#include <any>

namespace platform {
class Component;
}

namespace Flint {

struct FlintEvent {
    platform::Component* sender = nullptr;  // the posting component (valid during the call)
    std::any arg;                           // any value, or empty
};

}  // namespace Flint
