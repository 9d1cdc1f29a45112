// An asynchronous load of one resource (Resources::LoadAsync): done in a later frame, with the asset,
// or with none when nothing is found at the path.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/AsyncOperation.h"

namespace platform {

class ResourceRequest final : public AsyncOperation {
public:
    explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    // The loaded asset once done; nullptr before, and when nothing was found.
    const std::shared_ptr<platform::Asset>& Asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

    // For the loader.
    void SetAsset(std::shared_ptr<platform::Asset> asset) { asset_ = std::move(asset); }

private:
    std::string path_;
    std::shared_ptr<platform::Asset> asset_;
};

}  // namespace platform
