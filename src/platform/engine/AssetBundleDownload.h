// One request for an asset bundle by URL. With a version it is cache-or-download: a stored copy of that
// URL and version opens from the persistent folder ("BundleCache/<sha-256 of the URL>_<version>") and
// is never fetched again; otherwise the bytes come through the installed fetcher, are checked to be a
// bundle, stored (versioned requests only) and opened. Without a version nothing is stored.
//
// The fetcher is a hook: the default one reads local URLs only ("file://<path>", and
// "jar:file://<package>!/assets/<name>" from the streaming-assets folder); the web layer's fetcher
// (sdk WebBundleFetcher) is installed at start-up for "http://" and "https://". Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/io/Bytes.h"

namespace platform {

class AssetBundle;

class AssetBundleDownload final : public AsyncOperation {
public:
    struct FetchResult {
        bool Succeeded = false;
        std::string Error;  // when not: the network or HTTP error text
        Bytes Body;
    };
    using ProgressHandler = std::function<void(float)>;
    using DoneHandler = std::function<void(FetchResult)>;
    // Gets the URL's bytes, reporting progress 0..1; calls `onDone` once, on the main thread, in a later
    // frame than the call.
    using Fetcher =
        std::function<void(const std::string& url, ProgressHandler onProgress, DoneHandler onDone)>;

    static constexpr const char* CacheFolder = "BundleCache";

    // Replaces the fetcher; an empty one restores the default, LocalFetch.
    static void SetFetcher(Fetcher fetcher);
    // The default fetcher: reads "file://" and "jar:file://...!/assets/" URLs, fails for others.
    static void LocalFetch(const std::string& url, ProgressHandler onProgress, DoneHandler onDone);

    // Fetched every time, not stored.
    static std::shared_ptr<AssetBundleDownload> GetAssetBundle(std::string url);
    // Cache or download under `version`.
    static std::shared_ptr<AssetBundleDownload> GetAssetBundle(std::string url,
                                                               std::uint32_t version);

    // The stored copy of that URL and version (which may not exist); IoError without a persistent folder.
    static std::filesystem::path CacheFile(std::string_view url, std::uint32_t version);
    static bool IsVersionCached(std::string_view url, std::uint32_t version);
    // Deletes every stored bundle; false when there was nothing to delete.
    static bool ClearCache();

    AssetBundleDownload(std::string url, std::optional<std::uint32_t> version)
        : url_(std::move(url)), version_(version) {}

    const std::string& Url() const { return url_; }
    // Empty unless it failed: the fetcher's error, or why the bytes are no bundle.
    const std::string& Error() const { return error_; }
    // The opened bundle once done; nullptr when it failed.
    const std::shared_ptr<AssetBundle>& Bundle() const { return bundle_; }
    // It opened the stored copy.
    bool FromCache() const { return fromCache_; }

private:
    void Start();
    void Finish(FetchResult result);

    std::string url_;
    std::optional<std::uint32_t> version_;
    std::string error_;
    std::shared_ptr<AssetBundle> bundle_;
    bool fromCache_ = false;
};

}  // namespace platform
