// An asynchronous load of one asset, or of all assets, from an open asset bundle; done in a later frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/AsyncOperation.h"

namespace platform {

class AssetBundleRequest final : public AsyncOperation {
public:
    // The asset once done (the first one for a load of all); nullptr when nothing was found.
    std::shared_ptr<platform::Asset> Asset() const {
        return assets_.empty() ? nullptr : assets_.front();
    }
    // Every asset loaded, in name order.
    const std::vector<std::shared_ptr<platform::Asset>>& AllAssets() const { return assets_; }

    // For the bundle.
    void SetAssets(std::vector<std::shared_ptr<platform::Asset>> assets) {
        assets_ = std::move(assets);
    }

private:
    std::vector<std::shared_ptr<platform::Asset>> assets_;
};

}  // namespace platform
