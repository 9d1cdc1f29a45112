/*
 * Answers what a renderer shows and where. One list, materials_, holds either the shared materials
 * or the renderer's own copies, and instanced_ tells which; setting shared materials clears the
 * flag, so the next material() or materials() call copies afresh.
 */
#include "platform/engine/Renderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform {

bool Renderer::isVisible() const {
    return enabled_ && GetGameObject()->ActiveInHierarchy();
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // Static, so the returned reference stays valid when there are no materials.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    instanced_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        for (auto& m : materials_) {
            if (m) {
                m = Material::Instantiate(*m);
            }
        }
        instanced_ = true;
    }
    return materials_;
}

const std::shared_ptr<Material>& Renderer::material() {
    materials();
    return sharedMaterial();
}

Bounds Renderer::bounds() const {
    const Transform* t = GetTransform();
    const Vector3 lo = localBounds_.min();
    const Vector3 hi = localBounds_.max();
    // The box starts at a real corner, not at the origin, and takes in the other seven, as
    // rotation can make any of them outermost.
    Bounds world(t->TransformPoint(lo), Vector3::Zero());
    for (int i = 1; i < 8; ++i) {
        // The bits of i pick the side per axis: 5 (binary 101) gives hi.x, lo.y, hi.z.
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        world.Encapsulate(t->TransformPoint(corner));
    }
    return world;
}

}  // namespace platform
