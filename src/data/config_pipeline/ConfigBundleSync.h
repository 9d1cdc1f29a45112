// The login chain's config download after an out-of-date login reply: counts the replies (the third in
// a row gives up), downloads the full bundle and the override bundle, merges them and rewrites the
// cache files. Nothing is written unless the full bundle arrived and decoded.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Task.h"

namespace Orvex::Config {

class ConfigBundleCache;

enum class ConfigSyncResult {
    Downloaded,  // the cache files hold the new bundle; log in again
    GaveUp,      // third out-of-date reply in a row: show the failure text and log out
};

class ConfigBundleSync {
public:
    // GET of an address: the body, or nothing on a network error, an error status or any failure.
    // logError asks the fetch to log a failure as "Error access URL: {0}".
    using Fetch = std::function<platform::Task<std::optional<std::string>>(const std::string& url,
                                                                           bool logError)>;

    ConfigBundleSync(const ConfigBundleCache& cache, Fetch fetch);

    // One out-of-date reply with the full bundle's address (the reply's Message) and the override
    // bundle's (its ImageURL). Fails (nothing written) when the full bundle does not arrive, does not
    // inflate or does not parse, or when an override body that arrived does not; a missing override
    // body is ignored. progress gets the cache-writing progress.
    platform::Task<ConfigSyncResult> OnOutOfDate(std::string fullUrl, std::string overrideUrl,
                                                 std::function<void(float)> progress = {});

    // At every successful login and every logout.
    void Reset() { count_ = 0; }
    int OutOfDateCount() const { return count_; }

private:
    const ConfigBundleCache& cache_;
    Fetch fetch_;
    int count_ = 0;  // _syncCfgCount
};

}  // namespace Orvex::Config
