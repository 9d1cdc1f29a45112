// The application's identity as the build configures it: version text, package identifier, names, platform.
#pragma once

#include <string>

#include "platform/engine/RuntimePlatform.h"

namespace platform {

struct ApplicationInfo {
    std::string Version = "1.0.0";                  // the version text of the build
    std::string Identifier = "com.ulmarch.client";  // package identifier
    std::string ProductName = "Ulmarch";
    std::string CompanyName = "Ulmarch";
    RuntimePlatform Platform = RuntimePlatform::LinuxPlayer;
    bool IsEditor = false;
};

}  // namespace platform
