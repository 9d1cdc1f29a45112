// RecycleModelTexture: counts the uses of the materials and main textures of a 3D model's renderers
// (the renderers listed on it), so that they leave memory once no model shown uses them. Monster
// models carry one; a boss preview keeps it when it strips the model of its battle behaviours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Asset;
class Material;
class Renderer;
}  // namespace platform

namespace Flint {

class RecycleModelTexture : public FlintBehaviour {
public:
    // Material name -> uses and texture name -> uses, shared by every instance for the whole run.
    static inline std::unordered_map<std::string, std::int32_t> materialReferenceCount;
    static inline std::unordered_map<std::string, std::int32_t> textureReferenceCount;

    RecycleModelTexture() = default;
    // The copy counts the copy's renderers; it counts nothing until its own creation.
    RecycleModelTexture(const RecycleModelTexture& other);
    PLATFORM_CLONABLE(RecycleModelTexture)

    // The configured renderers (`_renderers`); set before creation.
    void SetRenderers(const std::vector<platform::Renderer*>& renderers);
    std::vector<platform::Renderer*> Renderers() const;

    void Awake() override;
    // Releases at once from a routine of the shared runner, which then lets one frame pass.
    void OnDestroy() override;

private:
    std::vector<platform::ui::ChildRef<platform::Renderer>> _renderers;  // configured renderers
    std::vector<std::shared_ptr<platform::Material>> _materials;         // what was counted
    std::vector<std::shared_ptr<platform::Asset>> _textures;
};

}  // namespace Flint
