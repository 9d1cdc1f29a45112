#include "debug/diagnostics/DeviceTexts.h"

namespace Orvex::Debug {

std::string DeviceTypeName(platform::DeviceType type) {
    switch (type) {
        case platform::DeviceType::Handheld:
            return "Handheld";
        case platform::DeviceType::Console:
            return "Console";
        case platform::DeviceType::Desktop:
            return "Desktop";
        case platform::DeviceType::Unknown:
            break;
    }
    return "Unknown";
}

std::string RuntimePlatformName(platform::RuntimePlatform platform) {
    switch (platform) {
        case platform::RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case platform::RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case platform::RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case platform::RuntimePlatform::Android:
            return "Android";
        case platform::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case platform::RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
    }
    return "Unknown";
}

}  // namespace Orvex::Debug
