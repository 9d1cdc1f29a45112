// The member names under which the reports write the platform's classifications.
#pragma once

#include <string>

#include "platform/engine/DeviceInfo.h"
#include "platform/engine/RuntimePlatform.h"

namespace Orvex::Debug {

std::string DeviceTypeName(platform::DeviceType type);
std::string RuntimePlatformName(platform::RuntimePlatform platform);

}  // namespace Orvex::Debug
