#include "platform/engine/SystemInfo.h"

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "platform/engine/EngineLog.h"
#include "platform/io/Files.h"
#include "platform/io/Hashes.h"
#include "platform/io/Paths.h"
#include "platform/io/SecureRandom.h"

namespace platform {

namespace {

struct DeviceState {
    DeviceInfo Info;
    std::filesystem::path IdFolder;  // the persistent folder the cached id belongs to
    std::string Id;
};

DeviceState& State() {
    static auto* state = new DeviceState();
    return *state;
}

bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    DeviceState& state = State();
    const std::filesystem::path folder = Paths::PersistentDataPath();
    if (!state.Id.empty() && state.IdFolder == folder) {
        return state.Id;
    }
    const std::filesystem::path file = folder / DeviceIdFileName;
    std::string id = Files::TryReadAllText(file).value_or(std::string());
    if (!IsDeviceId(id)) {
        if (Files::Exists(file)) {
            EngineLog::Warning("The stored device id is damaged; a new one is made.");
        }
        id = Hashes::ToHex(SecureRandom::GetBytes(16));
        try {
            Files::CreateDirectories(folder);
            Files::WriteAllText(file, id);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("The device id could not be stored: ") + e.what());
        }
    }
    state.IdFolder = folder;
    state.Id = id;
    return id;
}

void SystemInfo::Configure(DeviceInfo info) {
    State().Info = std::move(info);
}

const std::string& SystemInfo::DeviceModel() {
    return State().Info.Model;
}

const std::string& SystemInfo::DeviceName() {
    return State().Info.Name;
}

const std::string& SystemInfo::OperatingSystem() {
    return State().Info.OperatingSystem;
}

int SystemInfo::ProcessorCount() {
    const int configured = State().Info.ProcessorCount;
    return configured > 0 ? configured
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::SystemMemorySize() {
    const int configured = State().Info.SystemMemorySize;
    if (configured > 0) {
        return configured;
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<int>((static_cast<long long>(pages) * size) >> 20)
                                 : 0;
}

}  // namespace platform
