// The platforms the client knows by name (branches such as the packed Android asset URLs test them).
#pragma once

namespace platform {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer
};

}  // namespace platform
