/*
 * Runs one download round per out-of-date reply: fetch, decode, merge, then write through the
 * cache. Both bodies are decoded before the write, so a bad one throws while the old files are
 * untouched.
 */
#include "data/config_pipeline/ConfigBundleSync.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigBundleCache.h"
#include "framework/FlintLog.h"

namespace Orvex::Config {

using Orvex::Message::ConfigFileMsg;

// The cache is held by reference and must outlive this object and any running OnOutOfDate task.
ConfigBundleSync::ConfigBundleSync(const ConfigBundleCache& cache, Fetch fetch)
    : cache_(cache), fetch_(std::move(fetch)) {}

platform::Task<ConfigSyncResult> ConfigBundleSync::OnOutOfDate(
    std::string fullUrl, std::string overrideUrl, std::function<void(float)> progress) {
    // Counted before the download, so a round that throws counts as well. Calls 1 and 2 download;
    // call 3 and later ones fetch nothing until Reset.
    if (++count_ >= 3) {
        Flint::FlintLog::LogError("配置更新失败了");
        co_return ConfigSyncResult::GaveUp;
    }
    std::optional<std::string> fullBody = co_await fetch_(fullUrl, true);
    if (!fullBody)
        throw std::runtime_error("config bundle download failed: " + fullUrl);
    auto full = std::make_shared<ConfigFileMsg>(ConfigBundleCache::DecodeDownload(*fullBody));
    std::optional<std::string> overrideBody = co_await fetch_(overrideUrl, false);
    if (overrideBody)
        ConfigBundleCache::MergeOverride(full.get(),
                                         ConfigBundleCache::DecodeDownload(*overrideBody));
    cache_.WriteCfgToDisk(std::move(full), progress);
    co_return ConfigSyncResult::Downloaded;
}

}  // namespace Orvex::Config
