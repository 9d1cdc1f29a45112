/*
 * Turns a bundle URL into an open AssetBundle, from a stored copy on disk or through a replaceable
 * fetcher. Start picks the way: a versioned request whose file exists is opened in the next frame,
 * and everything else goes to the fetcher, whose answer arrives in Finish. Finish opens the data,
 * stores it when a version was given, and completes the operation. Failures end as text in error_
 * with no bundle.
 */
#include "platform/engine/AssetBundleDownload.h"

#include <utility>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/io/Files.h"
#include "platform/io/Hashes.h"
#include "platform/io/IoError.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"
#include "platform/io/UnsafeNameError.h"

namespace platform {

namespace {

constexpr std::string_view FileScheme = "file://";
constexpr std::string_view JarScheme = "jar:file://";
constexpr std::string_view JarAssets = "!/assets/";

// The local file a local URL names, or no value for any other URL.
std::optional<std::filesystem::path> LocalFile(std::string_view url) {
    if (url.starts_with(JarScheme)) {
        const auto marker = url.find(JarAssets);
        if (marker == std::string_view::npos) {
            return std::nullopt;
        }
        return SafeName::ResolveUnder(Paths::StreamingAssetsPath(),
                                      url.substr(marker + JarAssets.size()));
    }
    if (url.starts_with(FileScheme)) {
        std::string_view path = url.substr(FileScheme.size());
        if (path.starts_with("localhost/")) {
            path.remove_prefix(std::string_view("localhost").size());
        }
        return std::filesystem::path(std::string(path));
    }
    return std::nullopt;
}

// "http://host/a/startmenu?x=1" -> "startmenu".
std::string BundleName(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const auto slash = url.find_last_of('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

AssetBundleDownload::Fetcher& TheFetcher() {
    static auto* fetcher = new AssetBundleDownload::Fetcher(&AssetBundleDownload::LocalFetch);
    return *fetcher;
}

}  // namespace

// The progress handler is unused. Success and failure both reach onDone through the dispatcher, so
// it never runs inside this call.
void AssetBundleDownload::LocalFetch(const std::string& url, ProgressHandler, DoneHandler onDone) {
    FetchResult result;
    try {
        if (auto file = LocalFile(url)) {
            if (auto bytes = Files::TryReadAllBytes(*file)) {
                result.Succeeded = true;
                result.Body = std::move(*bytes);
            } else {
                result.Error = "Cannot read file: " + file->string();
            }
        } else {
            result.Error = "No fetcher for the URL '" + url + "' is installed.";
        }
    } catch (const std::exception& e) {  // an unsafe jar name, no streaming folder set
        result.Error = e.what();
    }
    // Like a real transfer: the answer comes in a later frame.
    MainThreadDispatcher::Post([onDone = std::move(onDone), result = std::move(result)]() mutable {
        onDone(std::move(result));
    });
}

void AssetBundleDownload::SetFetcher(Fetcher fetcher) {
    // An empty fetcher brings the local one back, so TheFetcher always holds something callable.
    TheFetcher() = fetcher ? std::move(fetcher) : Fetcher(&AssetBundleDownload::LocalFetch);
}

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::GetAssetBundle(std::string url) {
    // Start is a separate step because it calls shared_from_this, which works only once a shared
    // pointer owns the object. Without a version the stored copies are neither read nor written.
    auto download = std::make_shared<AssetBundleDownload>(std::move(url), std::nullopt);
    download->Start();
    return download;
}

std::shared_ptr<AssetBundleDownload> AssetBundleDownload::GetAssetBundle(std::string url,
                                                                         std::uint32_t version) {
    auto download = std::make_shared<AssetBundleDownload>(std::move(url), version);
    download->Start();
    return download;
}

std::filesystem::path AssetBundleDownload::CacheFile(std::string_view url, std::uint32_t version) {
    // The hash makes any URL a valid file name of fixed length. The version is part of the name,
    // so version 3 ends in "_3" and lies beside version 2 instead of replacing it.
    return Paths::PersistentDataPath() / CacheFolder /
           (Hashes::Sha256Hex(url) + "_" + std::to_string(version));
}

bool AssetBundleDownload::IsVersionCached(std::string_view url, std::uint32_t version) {
    try {
        return Files::Exists(CacheFile(url, version));
    } catch (const IoError&) {
        // An IoError counts as not cached, which sends Start to the fetcher.
        return false;
    }
}

bool AssetBundleDownload::ClearCache() {
    const std::filesystem::path folder = Paths::PersistentDataPath() / CacheFolder;
    bool any = false;
    if (Files::DirectoryExists(folder)) {
        for (const auto& name : Files::List(folder)) {
            // Delete stands before `any`, or the short circuit would stop deleting after the first
            // success.
            any = Files::Delete(folder / name) || any;
        }
    }
    return any;
}

void AssetBundleDownload::Start() {
    auto self = std::static_pointer_cast<AssetBundleDownload>(shared_from_this());
    if (version_ && IsVersionCached(url_, *version_)) {
        CompleteNextFrame(self, [self] {
            const auto file = CacheFile(self->url_, *self->version_);
            const auto bytes = Files::TryReadAllBytes(file);
            // Stands when the file vanishes or fails to read after the check in Start; a failed
            // open overwrites it.
            std::string reason = "it cannot be read";
            if (bytes) {
                self->bundle_ =
                    AssetBundle::TryLoadFromMemory(*bytes, BundleName(self->url_), reason);
            }
            self->fromCache_ = self->bundle_ != nullptr;
            if (!self->bundle_) {
                self->error_ =
                    "The stored copy of '" + self->url_ + "' cannot be opened: " + reason;
                Files::Delete(file);  // damaged: the next request fetches it again
            }
        });
        return;
    }
    // A finished transfer shows 0.99, because the bundle still has to be opened. Both callbacks
    // hold the download, so it lives while the fetcher keeps them.
    TheFetcher()(
        url_, [self](float progress) { self->SetProgress(progress * 0.99f); },
        [self](FetchResult result) { self->Finish(std::move(result)); });
}

void AssetBundleDownload::Finish(FetchResult result) {
    // A fetcher that answers twice changes nothing the second time. Each path below must call
    // Complete, or whoever waits for the download would go on waiting.
    if (IsDone()) {
        return;
    }
    if (!result.Succeeded) {
        error_ = result.Error.empty() ? "The download of '" + url_ + "' failed." : result.Error;
        Complete();
        return;
    }
    std::string reason;
    bundle_ = AssetBundle::TryLoadFromMemory(result.Body, BundleName(url_), reason);
    if (!bundle_) {
        error_ = "The data of '" + url_ + "' is no asset bundle: " + reason;
        Complete();
        return;
    }
    // Stored only after the data has opened, so a broken body never enters the cache. A failed
    // write is just a warning: the bundle is already in memory and the download still succeeds.
    if (version_) {
        try {
            const auto file = CacheFile(url_, *version_);
            Files::CreateDirectories(file.parent_path());
            Files::WriteAllBytes(file, result.Body);
        } catch (const std::exception& e) {
            EngineLog::Warning(std::string("The asset bundle could not be stored: ") + e.what());
        }
    }
    Complete();
}

}  // namespace platform
