// Base of loaded content (texts, pictures, sprites, clips, prefabs, manifests): a name and whether its
// data is still loaded. Held by shared pointer, so "no longer referenced" is a reference count the
// resource cache can read; an unloaded asset keeps its name and has dropped its data.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Asset : public std::enable_shared_from_this<Asset> {
public:
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsLoaded() const { return loaded_; }
    // Drops the data (pixels, text, a prefab's template tree); later calls do nothing.
    void Unload();

protected:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    // Frees what the kind holds; called once, by Unload.
    virtual void ReleaseData() {}

private:
    std::string name_;
    bool loaded_ = true;
};

}  // namespace platform
