// LoadedAssetBundle: an open asset bundle with the number of its holders (1 when created), as
// BundleManager keeps it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Event.h"

namespace platform {
class AssetBundle;
}

namespace Flint {

class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<platform::AssetBundle> assetBundle)
        : m_AssetBundle(std::move(assetBundle)) {}

    const std::shared_ptr<platform::AssetBundle>& AssetBundle() const { return m_AssetBundle; }

    std::int32_t ReferencedCount = 1;  // holders
    platform::Event<> Unload;          // raised by OnUnload

    // Closes the bundle, keeping the objects already taken from it, then raises Unload.
    void OnUnload();

private:
    std::shared_ptr<platform::AssetBundle> m_AssetBundle;
};

}  // namespace Flint
