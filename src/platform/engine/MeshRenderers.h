// The renderer kinds of models: a mesh filter holding the geometry with its mesh renderer, and the
// skinned renderer of animated models (its own mesh and root bone).
#pragma once

#include <memory>

#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace platform {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) = default;
    PLATFORM_CLONABLE(MeshFilter)
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    MeshRenderer(const MeshRenderer& other) = default;
    PLATFORM_CLONABLE(MeshRenderer)
};

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;
    PLATFORM_CLONABLE(SkinnedMeshRenderer)
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    Transform* rootBone() const { return rootBone_.Get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

private:
    std::shared_ptr<Mesh> mesh_;
    WeakRef<Transform> rootBone_;
};

}  // namespace platform
