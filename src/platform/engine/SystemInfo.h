// Facts about the device: a unique identifier that stays the same across runs (32 hex digits of
// secure randomness, made on first use and kept in the persistent data folder as "DeviceId.txt" and
// in a second place a higher layer installs, the preferences), and the model, name, operating system, processor, memory and graphics device (settings a device layer or a
// test configures; defaults describe this headless host). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/DeviceInfo.h"

namespace platform {

class SystemInfo {
public:
    static constexpr const char* DeviceIdFileName = "DeviceId.txt";

    // The id is the guest's account: losing it loses the character. So it is kept twice, written
    // together, and read from whichever place holds a well-formed id (the file first); the other
    // place is rewritten. Only when both are damaged is a new id made: the damaged file is kept as
    // "DeviceId.txt.bad-<stamp>" and the loss logged as an error. A failed write is logged and the id
    // kept for this run. IoError without a persistent folder.
    static std::string DeviceUniqueIdentifier();

    // The second place: what it holds (none when empty; it may throw, which counts as damaged) and
    // the write of an id.
    struct DeviceIdCopy {
        std::function<std::optional<std::string>()> Read;
        std::function<void(const std::string&)> Write;
    };
    static void SetDeviceIdCopy(DeviceIdCopy copy);

    static void Configure(DeviceInfo info);
    static const std::string& DeviceModel();
    static const std::string& DeviceName();
    static const std::string& OperatingSystem();
    static int ProcessorCount();
    static int SystemMemorySize();
    static bool supportsImageEffects();
    static platform::DeviceType DeviceType();
    static const std::string& GraphicsDeviceName();
    static const std::string& GraphicsDeviceVendor();
    static int GraphicsMemorySize();
    static const std::string& ProcessorType();
    static bool MultiThreadedRendering();
};

}  // namespace platform
