// An error an outside SDK reports: one message text.
#pragma once

#include <string>

namespace platform::sdk {

struct ErrorInfo {
    std::string message;
};

}  // namespace platform::sdk
