// The three folders the client reads and writes: the persistent data folder (read/write), the
// streaming-assets folder and the read-only data folder. Process-wide settings: the app sets them at
// start-up, tests point them at temporary folders. Thread-safe.
#pragma once

#include <filesystem>

namespace platform {

class Paths {
public:
    // Each getter throws IoError when its folder has not been set, so nothing is written to a
    // folder nobody chose.
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path StreamingAssetsPath();
    static std::filesystem::path DataPath();

    static void SetPersistentDataPath(const std::filesystem::path& folder);
    static void SetStreamingAssetsPath(const std::filesystem::path& folder);
    static void SetDataPath(const std::filesystem::path& folder);
};

}  // namespace platform
