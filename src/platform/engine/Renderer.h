// What draws an object, as state: on/off, the shared materials and the renderer's own copies, sorting
// order, a property block over the materials, world bounds from local ones, lightmap index and
// scale-offset, static batching. The kinds below add their own data; none draws headless.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Bounds.h"
#include "platform/base/Vector4.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace platform {

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Particle, Line, Trail };

class Renderer : public Component {
public:
    RendererKind kind() const { return kind_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled on an object active in the hierarchy.
    bool isVisible() const;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own copies, made on first use ("<name> (Instance)") in place of the shared ones.
    const std::shared_ptr<Material>& material();
    const std::vector<std::shared_ptr<Material>>& materials();

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // Bounds in the object's space; bounds() is the world box around them.
    const Bounds& localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    Bounds bounds() const;

    int lightmapIndex() const { return lightmapIndex_; }
    void SetLightmapIndex(int index) { lightmapIndex_ = index; }
    Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void SetLightmapScaleOffset(Vector4 value) { lightmapScaleOffset_ = value; }
    bool isPartOfStaticBatch() const { return staticBatch_; }
    void MarkStaticBatched() { staticBatch_ = true; }
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool value) { castShadows_ = value; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool value) { receiveShadows_ = value; }

protected:
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    Renderer(const Renderer& other) = default;

private:
    RendererKind kind_;
    bool enabled_ = true;
    bool instanced_ = false;
    std::vector<std::shared_ptr<Material>> materials_;
    int sortingOrder_ = 0;
    std::string sortingLayer_ = "Default";
    MaterialPropertyBlock block_;
    Bounds localBounds_;
    int lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1, 1, 0, 0};
    bool staticBatch_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace platform
