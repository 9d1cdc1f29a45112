// An asynchronous open of an asset bundle file; done in a later frame, with the bundle or with none.
#pragma once

#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace platform {

class AssetBundle;

class AssetBundleCreateRequest final : public AsyncOperation {
public:
    // The bundle once done; nullptr when the file is missing or is no bundle.
    const std::shared_ptr<AssetBundle>& Bundle() const { return bundle_; }

    // For the opener.
    void SetBundle(std::shared_ptr<AssetBundle> bundle) { bundle_ = std::move(bundle); }

private:
    std::shared_ptr<AssetBundle> bundle_;
};

}  // namespace platform
