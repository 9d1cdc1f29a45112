/*
 * Turns a runtime platform into the folder name its bundles use; the query for the running
 * platform goes through the same switch, so both give one answer.
 */
#include "framework/BundleUtility.h"

#include "platform/engine/Application.h"

namespace Flint {

std::optional<std::string> BundleUtility::GetPlatformName() {
    return GetPlatformForAssetBundles(platform::Application::Platform());
}

std::optional<std::string> BundleUtility::GetPlatformForAssetBundles(
    platform::RuntimePlatform platform) {
    switch (platform) {
        case platform::RuntimePlatform::OSXPlayer:
            return "OSX";
        case platform::RuntimePlatform::WindowsPlayer:
            return "Windows";
        case platform::RuntimePlatform::IPhonePlayer:
            return "iOS";
        case platform::RuntimePlatform::Android:
            return "Android";
        case platform::RuntimePlatform::WebGLPlayer:
            return "WebGL";
        // An empty optional, not a blank name: callers must test it before building a path.
        default:
            return std::nullopt;
    }
}

}  // namespace Flint
