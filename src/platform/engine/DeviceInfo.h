// The device facts a device layer or a test configures (0 means: ask the host).
#pragma once

#include <string>

namespace platform {

struct DeviceInfo {
    std::string Model = "Headless";
    std::string Name = "ulmarch-device";
    std::string OperatingSystem = "Linux";
    int ProcessorCount = 0;    // 0: the host's
    int SystemMemorySize = 0;  // MiB; 0: the host's
    bool SupportsImageEffects = true;
};

}  // namespace platform
