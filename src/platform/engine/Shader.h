// Shaders known by name ("Flint/FlintOutline", "Custom/CustomDepth", "Unlit/MosaicVF", the image
// effects' blur and spot shaders): whether the device supports each, the default render queue of its
// materials, and the global textures every shader reads.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"

namespace platform {

class Shader final : public Asset {
public:
    // The shader of that name; nullptr (as a device without it answers) for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Makes a shader known (or changes it): a device profile, a test.
    static void Register(std::string name, bool supported = true, int renderQueue = 2000);

    bool isSupported() const { return supported_; }
    int renderQueue() const { return renderQueue_; }

    static void SetGlobalTexture(std::string_view property, std::shared_ptr<Asset> texture);
    static std::shared_ptr<Asset> GetGlobalTexture(std::string_view property);

private:
    Shader(std::string name, bool supported, int renderQueue)
        : Asset(std::move(name)), supported_(supported), renderQueue_(renderQueue) {}

    bool supported_;
    int renderQueue_;
};

}  // namespace platform
