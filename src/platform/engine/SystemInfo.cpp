/*
 * Answers questions about the device from one process-wide state and looks after the persistent
 * device id. An id request returns the cached value if it belongs to the current folder; otherwise
 * it reads the file and the installed copy, takes the first well-formed id and rewrites the other
 * place, or makes a new id. Configured facts are returned as stored, except that processor count
 * and memory size ask the system when their setting isn't positive.
 */
#include "platform/engine/SystemInfo.h"

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "platform/engine/Engine.h"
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
    // Empty means not read yet, so clearing it is how the reset hook and SetDeviceIdCopy force a
    // fresh read.
    std::string Id;
    SystemInfo::DeviceIdCopy Copy;
};

DeviceState& DeviceStateNow() {
    static auto* state = [] {
        // Never deleted, so the pointer captured by the reset hook stays valid. The hook leaves
        // Info and Copy as they are.
        auto* made = new DeviceState();
        // A reset engine starts like a new run: the id is read from its places again.
        Engine::Instance().AddResetHook([made] { made->Id.clear(); });
        return made;
    }();
    return *state;
}

// Accepts exactly 32 lowercase hex digits; the same digits followed by a line break make 33
// characters and are refused.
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
    DeviceState& state = DeviceStateNow();
    const std::filesystem::path folder = Paths::PersistentDataPath();
    if (!state.Id.empty() && state.IdFolder == folder) {
        return state.Id;
    }
    const std::filesystem::path file = folder / DeviceIdFileName;
    const std::optional<std::string> inFile = Files::TryReadAllText(file);
    const bool fileOk = inFile && IsDeviceId(*inFile);
    std::optional<std::string> inCopy;
    if (state.Copy.Read) {
        try {
            inCopy = state.Copy.Read();
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("The device id's copy could not be read: ") + e.what());
            // A present but malformed value marks the copy as damaged; nullopt would mean that it
            // holds nothing.
            inCopy = std::string();
        }
    }
    const bool copyOk = inCopy && IsDeviceId(*inCopy);

    auto writeFile = [&](const std::string& id) {
        try {
            Files::CreateDirectories(folder);
            Files::WriteAllText(file, id);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("The device id could not be stored: ") + e.what());
        }
    };
    auto writeCopy = [&](const std::string& id) {
        if (!state.Copy.Write) {
            return;
        }
        try {
            state.Copy.Write(id);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("The device id's copy could not be stored: ") + e.what());
        }
    };

    std::string id;
    if (fileOk) {
        id = *inFile;
        // The file wins: a copy that is absent, malformed or well-formed but different gets the
        // file's id, and only an absent one is replaced without a warning.
        if (state.Copy.Write && !(copyOk && *inCopy == id)) {
            if (inCopy) {
                EngineLog::Warning("The device id's copy is damaged; it is written again.");
            }
            writeCopy(id);
        }
    } else if (copyOk) {
        id = *inCopy;
        EngineLog::Warning(
            "The device id file is damaged or missing; it is restored from its copy.");
        writeFile(id);
    } else {
        const bool fileDamaged = Files::Exists(file);
        // With no file and no value from the copy, this counts as an ordinary first use and the
        // new id is made without an error.
        if (fileDamaged || inCopy) {
            std::string kept;
            if (fileDamaged) {
                try {
                    // Moving must come before writeFile below, which writes to this same path and
                    // would replace the damaged content.
                    kept = "; the damaged file is kept as " +
                           Files::MoveAside(file).filename().string();
                } catch (const std::exception& e) {
                    kept = std::string("; keeping the damaged file failed: ") + e.what();
                }
            }
            EngineLog::Error(
                "The device id is damaged in both its places: a new one is made and this device "
                "signs in as a new guest" +
                kept);
        }
        // 16 random bytes give 32 hex digits, the length IsDeviceId asks for on the next read.
        id = Hashes::ToHex(SecureRandom::GetBytes(16));
        writeFile(id);
        writeCopy(id);
    }
    state.IdFolder = folder;
    state.Id = id;
    return id;
}

void SystemInfo::SetDeviceIdCopy(DeviceIdCopy copy) {
    DeviceStateNow().Copy = std::move(copy);
    DeviceStateNow().Id.clear();
}

void SystemInfo::Configure(DeviceInfo info) {
    DeviceStateNow().Info = std::move(info);
}

const std::string& SystemInfo::DeviceModel() {
    return DeviceStateNow().Info.Model;
}

const std::string& SystemInfo::DeviceName() {
    return DeviceStateNow().Info.Name;
}

const std::string& SystemInfo::OperatingSystem() {
    return DeviceStateNow().Info.OperatingSystem;
}

bool SystemInfo::supportsImageEffects() {
    return DeviceStateNow().Info.SupportsImageEffects;
}

platform::DeviceType SystemInfo::DeviceType() {
    return DeviceStateNow().Info.DeviceType;
}

const std::string& SystemInfo::GraphicsDeviceName() {
    return DeviceStateNow().Info.GraphicsDeviceName;
}

const std::string& SystemInfo::GraphicsDeviceVendor() {
    return DeviceStateNow().Info.GraphicsDeviceVendor;
}

int SystemInfo::GraphicsMemorySize() {
    return DeviceStateNow().Info.GraphicsMemorySize;
}

const std::string& SystemInfo::ProcessorType() {
    return DeviceStateNow().Info.ProcessorType;
}

bool SystemInfo::MultiThreadedRendering() {
    return DeviceStateNow().Info.MultiThreadedRendering;
}

int SystemInfo::ProcessorCount() {
    const int configured = DeviceStateNow().Info.ProcessorCount;
    // hardware_concurrency may return 0 when the count is unknown, so the fallback is at least 1.
    return configured > 0 ? configured
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::SystemMemorySize() {
    const int configured = DeviceStateNow().Info.SystemMemorySize;
    if (configured > 0) {
        return configured;
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    // Bytes to megabytes: 2,097,152 pages of 4,096 bytes shift down to 8192. The widening comes
    // before the multiplication because long may have 32 bits; a failed sysconf gives -1 and so 0
    // here.
    return pages > 0 && size > 0 ? static_cast<int>((static_cast<long long>(pages) * size) >> 20)
                                 : 0;
}

}  // namespace platform
