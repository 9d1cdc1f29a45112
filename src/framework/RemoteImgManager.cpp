/*
 * SynWithServer fetches the server's version text, compares it with the stored list, downloads the
 * differing images one after another and finally saves which versions the device holds. Each
 * download runs through DownloadAndCache, which reports success through a shared flag. Because the
 * list is saved last, a run cut short during the downloads leaves the old list in place, and the
 * same images count as changed next time.
 */
#include "framework/RemoteImgManager.h"

#include <exception>
#include <optional>
#include <set>
#include <vector>

#include "framework/ImgVersonData.h"
#include "framework/SeamRegistry.h"
#include "framework/WebDownload.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageIdentifier.h"

#ifndef ULMARCH_IMAGE_VERSION_PASSWORD
#error "ULMARCH_IMAGE_VERSION_PASSWORD is a build setting (src/framework/CMakeLists.txt)"
#endif

namespace Flint {

using platform::EngineLog;

// Loading and saving both build their identifier here, so they address the same entry.
platform::StorageIdentifier RemoteImgManager::VersionEntry() {
    return platform::StorageIdentifier(VERSION_FILE, ULMARCH_IMAGE_VERSION_PASSWORD, "");
}

void RemoteImgManager::CreateFile(const std::string& path, platform::ByteView bytes) {
    platform::Files::WriteAllBytes(path, bytes);
}

platform::Routine RemoteImgManager::DownloadImgAndCached(std::string remotePath,
                                                         std::string localCachePath) {
    // The flag is required by the shared routine; nobody reads it on this path, where failures
    // show only in the log.
    return DownloadAndCache(std::move(remotePath), std::move(localCachePath),
                            std::make_shared<bool>(false));
}

platform::Routine RemoteImgManager::DownloadAndCache(std::string remotePath,
                                                     std::string localCachePath,
                                                     std::shared_ptr<bool> stored) {
    WebDownload download(remotePath);
    co_await download;
    try {
        // Whatever came (an error page included) must read as a picture.
        const auto texture = platform::Texture2D::Decode(
            localCachePath, platform::AsBytes(download.Response().Body));
        // The picture is encoded again, so the file is PNG whatever format arrived. The flag is
        // raised only after the write returns; a throw in decoding, encoding or writing leaves it
        // false.
        CreateFile(localCachePath, texture->EncodeToPNG());
        *stored = true;
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("DownloadImgAndCached Err:") + e.what());
    }
}

platform::Routine RemoteImgManager::SynWithServer(ProgressHandler progress) {
    // Capturing by reference holds across the co_awaits, because the parameter lives in the
    // coroutine frame.
    const auto report = [&progress](float value) {
        if (progress)
            progress(value);
    };
    const std::string imageUrl = ImageUrlSource ? ImageUrlSource() : std::string();
    WebDownload versions(imageUrl + ServerVersionFile);
    co_await versions;
    const std::string text = versions.Response().Body;

    std::vector<std::string> toLoad;
    std::optional<tsl::ordered_map<std::string, std::string>> server;
    // Stays empty when nothing is stored yet or the stored list does not read.
    std::optional<tsl::ordered_map<std::string, std::string>> local;
    bool compared = false;  // every server name was compared with the stored list
    try {
        server = ImgVersonData::FromJson(text).ToDictionary();
        const platform::StorageIdentifier entry = VersionEntry();
        if (platform::Storage::KeyExists(entry)) {
            local =
                ImgVersonData::FromJson(platform::Storage::Load<std::string>(entry)).ToDictionary();
        }
        // With server a=1, b=2 and stored a=1, only b is queued; a name missing from the stored
        // list counts as changed.
        for (const auto& [name, version] : *server) {
            if (local && local->contains(name) && local->at(name) == version)
                continue;
            toLoad.push_back(name);
        }
        compared = true;
    } catch (const std::exception& e) {
        // If the server text failed to parse, nothing is queued or saved. If only the stored list
        // failed, `server` is set but `compared` is false, so an empty list is recorded below and
        // the next run queues every image.
        EngineLog::Error(std::string("SynWithServer Err:") + e.what());
    }

    std::set<std::string> stored;
    std::string persistent;
    try {
        persistent = platform::Paths::PersistentDataPath().string();
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("SynWithServer Err:") + e.what());
        co_return;
    }
    for (std::size_t index = 0; index < toLoad.size(); ++index) {
        const std::string& name = toLoad[index];
        if (platform::SafeName::IsPlainName(name)) {
            auto done = std::make_shared<bool>(false);
            co_await DownloadAndCache(imageUrl + name, persistent + "/" + name, done);
            if (*done)
                stored.insert(name);
        } else {
            EngineLog::Error("SynWithServer: refused image name " + name);
        }
        // A failed or refused image still advances the progress: four queued names report 0.25,
        // 0.5, 0.75 and 1. An empty queue skips the loop, so there is no division by zero.
        report(static_cast<float>(index + 1) / static_cast<float>(toLoad.size()));
    }

    // A text that does not read keeps the stored list; a full run stores the server's text as it came.
    if (server) {
        try {
            // Queued names are unique map keys, so equal sizes mean that each one was stored. An
            // empty queue after a full comparison also passes, as 0 == 0.
            if (compared && stored.size() == toLoad.size()) {
                platform::Storage::Save<std::string>(VersionEntry(), text);
            } else {
                ImgVersonData recorded;
                // Server a=1, b=3, c=2 against stored a=1, b=2, with b failing and c stored,
                // records a=1 and c=2. Leaving b out makes the next run fetch it again.
                for (const auto& [name, version] : *server) {
                    const bool current =
                        local && local->contains(name) && local->at(name) == version;
                    if (!current && stored.count(name) == 0)
                        continue;
                    recorded.names.push_back(name);
                    recorded.md5.push_back(version);
                }
                platform::Storage::Save<std::string>(VersionEntry(), recorded.ToJson());
            }
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("SynWithServer Err:") + e.what());
        }
    }
    report(1.0f);
}

ORVEX_SEAM_SLOT("RemoteImgManager.ImageUrlSource", "net", RemoteImgManager::ImageUrlSource);

}  // namespace Flint
