// The device facts a device layer or a test configures (0 means: ask the host).
#pragma once

#include <string>

namespace platform {

// How the platform classifies the device.
enum class DeviceType { Unknown, Handheld, Console, Desktop };

struct DeviceInfo {
    std::string Model = "Headless";
    std::string Name = "ulmarch-device";
    std::string OperatingSystem = "Linux";
    int ProcessorCount = 0;    // 0: the host's
    int SystemMemorySize = 0;  // MiB; 0: the host's
    bool SupportsImageEffects = true;
    platform::DeviceType DeviceType = platform::DeviceType::Desktop;
    std::string GraphicsDeviceName = "Headless Renderer";
    std::string GraphicsDeviceVendor = "Ulmarch";
    int GraphicsMemorySize = 0;  // MiB; the headless renderer has none of its own
    std::string ProcessorType = "Unknown";
    bool MultiThreadedRendering = false;
};

}  // namespace platform
