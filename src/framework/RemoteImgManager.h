// RemoteImgManager: keeps a local copy of the images the game server publishes under its image path
// (OXRestClient::ImageURL): compares the server's "version.txt" with the list stored on the device (the
// encrypted store entry "imgver.js"), downloads every new or changed image into the persistent data
// folder as a PNG file, whatever the server sent, and then stores the server's list.
//
// Image names must be plain file names; others are logged and skipped. The stored list records only
// images that are stored (a failed or skipped one is fetched again next time), and a version text that
// does not read leaves the stored list as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/Routine.h"
#include "platform/io/Bytes.h"

namespace platform {
class StorageIdentifier;
}

namespace Flint {

class RemoteImgManager : public FlintSingleton<RemoteImgManager>, public IManager {
public:
    using ProgressHandler = std::function<void(float)>;
    // Where the game server keeps its images; the HTTP client installs it (framework sits below
    // the transport). Uninstalled: no address, so the version list is fetched from nowhere.
    static inline std::function<std::string()> ImageUrlSource;

    static inline const std::string VERSION_FILE = "imgver.js";
    static constexpr const char* ServerVersionFile = "version.txt";

    // Brings the cached images up to the server's list; reports 1/n ... n/n, then 1 (when given).
    platform::Routine SynWithServer(ProgressHandler progress = {});
    // Downloads one image and writes it as PNG at `localCachePath`; failures are logged.
    platform::Routine DownloadImgAndCached(std::string remotePath, std::string localCachePath);
    // The bytes as the whole file at `path` (created or replaced).
    static void CreateFile(const std::string& path, platform::ByteView bytes);

    void ClearAndReset() override {}

    // The store entry of the stored list (its password is a build setting).
    static platform::StorageIdentifier VersionEntry();

private:
    static platform::Routine DownloadAndCache(std::string remotePath, std::string localCachePath,
                                              std::shared_ptr<bool> stored);
};

}  // namespace Flint
