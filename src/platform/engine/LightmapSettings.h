// The scene's baked light pictures (renderers point into the table by lightmap index), and static
// batching of a loaded map's renderers. Reset with the engine.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Asset.h"

namespace platform {

class GameObject;

struct LightmapData {
    std::shared_ptr<Asset> lightmapColor;
    std::shared_ptr<Asset> lightmapDir;
};

class LightmapSettings {
public:
    static const std::vector<LightmapData>& lightmaps();
    static void SetLightmaps(std::vector<LightmapData> lightmaps);
};

class StaticBatchingUtility {
public:
    // Marks every mesh renderer below the root (inactive ones included) as statically batched.
    static void Combine(GameObject* root);
};

}  // namespace platform
