// BundleUtility: the folder name that asset bundles of a platform are built into and stored under.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/RuntimePlatform.h"

namespace Flint {

class BundleUtility {
public:
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";

    // The running platform's folder name; no value on a platform without bundles (this headless one).
    static std::optional<std::string> GetPlatformName();
    // "OSX", "Windows", "iOS", "Android", "WebGL"; no value for any other platform.
    static std::optional<std::string> GetPlatformForAssetBundles(
        platform::RuntimePlatform platform);
};

}  // namespace Flint
