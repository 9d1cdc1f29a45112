// Facts about the device: a unique identifier that stays the same across runs (32 hex digits of
// secure randomness, made on first use and kept in the persistent data folder as "DeviceId.txt"),
// and the model, name, operating system, processor count and memory (settings a device layer or a
// test configures; defaults describe this headless host). Main thread only.
#pragma once

#include <string>

#include "platform/engine/DeviceInfo.h"

namespace platform {

class SystemInfo {
public:
    static constexpr const char* DeviceIdFileName = "DeviceId.txt";

    // Read from the persistent folder, or made and stored there once. A damaged file is replaced; when
    // storing fails the id is kept for this run and the failure logged. IoError without a persistent
    // folder.
    static std::string DeviceUniqueIdentifier();

    static void Configure(DeviceInfo info);
    static const std::string& DeviceModel();
    static const std::string& DeviceName();
    static const std::string& OperatingSystem();
    static int ProcessorCount();
    static int SystemMemorySize();
};

}  // namespace platform
