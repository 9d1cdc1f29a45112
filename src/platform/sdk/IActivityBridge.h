// The application's Android activity as the engine side reaches it: instance and static method calls
// by name, and the registration of the scene object its answers are sent to by name.
#pragma once

#include <string>
#include <vector>

namespace platform::sdk {

class IActivityBridge {
public:
    virtual ~IActivityBridge() = default;
    // Calls the activity's method; the bridge's failures are exceptions the caller sees.
    virtual std::string Call(const std::string& method,
                             const std::vector<std::string>& arguments) = 0;
    virtual std::string CallStatic(const std::string& method,
                                   const std::vector<std::string>& arguments) = 0;
};

}  // namespace platform::sdk
