// Projector shadows and blob projectors from two caches (8 and 16 made at start), moved with their
// targets. The battle uses BlobShadowManager; these requests stay for scenes that want real
// projector shadows. Also the followers and the markers the shadow templates and characters carry.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Flint {
class LocalPrefabCache;
}

namespace platform {
class GameObject;
class Projector;
}  // namespace platform

namespace Orvex::Data {

// Keeps a point of its own space (m_localTargetPosition) on the target, each frame.
class ShadowTargetFollower final : public Flint::FlintBehaviour {
public:
    ShadowTargetFollower() = default;
    ShadowTargetFollower(const ShadowTargetFollower& other)
        : Flint::FlintBehaviour(other), m_localTargetPosition(other.m_localTargetPosition) {}
    PLATFORM_CLONABLE(ShadowTargetFollower)

    platform::Transform* target() const { return m_target.Get(); }
    void SetTarget(platform::Transform* target);
    // Also scales the projector's orthographic size on this object by 0.3.
    void SetFollowTarget(platform::Transform* target, const platform::Vector3& followPos);
    void SetFollowTarget(platform::Transform* target) { SetFollowTarget(target, {0, 0, 4.3f}); }
    const platform::Vector3& LocalTargetPosition() const { return m_localTargetPosition; }

protected:
    void LateUpdate() override;

private:
    platform::WeakRef<platform::Transform> m_target;
    platform::Vector3 m_localTargetPosition;
};

// The dynamic shadow package's target component on a projector shadow template.
class DynamicShadowTarget final : public Flint::FlintBehaviour {
public:
    DynamicShadowTarget() = default;
    DynamicShadowTarget(const DynamicShadowTarget& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DynamicShadowTarget)

    void Follow(platform::Transform* target, const platform::Vector3& offset);
    platform::Transform* Target() const { return _target.Get(); }
    const platform::Vector3& Offset() const { return _offset; }

protected:
    void LateUpdate() override;

private:
    platform::WeakRef<platform::Transform> _target;
    platform::Vector3 _offset;
};

// A marker characters may carry; nothing reads it at run time.
class DynamicShadowCaster final : public Flint::FlintBehaviour {
public:
    DynamicShadowCaster() = default;
    DynamicShadowCaster(const DynamicShadowCaster& other) = default;
    PLATFORM_CLONABLE(DynamicShadowCaster)

    float shadowSize = 3;
    float projectHeight = 4.3f;
    bool UseDynamicShadow = false;
};

class ShadowManager final : public Flint::FlintBehaviour {
public:
    static ShadowManager* Instance() { return _instance.Get(); }

    ShadowManager() = default;
    ShadowManager(const ShadowManager& other)
        : Flint::FlintBehaviour(other),
          projectorPrefab(other.projectorPrefab),
          blobProjectorPrefab(other.blobProjectorPrefab) {}
    PLATFORM_CLONABLE(ShadowManager)

    void RequestShadow(platform::Transform* target, float size, float height);
    void RequestBlob(platform::Transform* target, float size, float height);
    void ReturnShadow(platform::Transform* target);
    void ReturnBlob(platform::Transform* target);

    platform::Projector* ShadowOf(const platform::Transform* target) const;
    platform::Projector* BlobOf(const platform::Transform* target) const;
    Flint::LocalPrefabCache* ProjectorCache() const { return projectorCache.Get(); }
    Flint::LocalPrefabCache* BlobCache() const { return blobCache.Get(); }

    // Templates set in the scene.
    platform::WeakRef<platform::GameObject> projectorPrefab;
    platform::WeakRef<platform::GameObject> blobProjectorPrefab;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    using Used = std::vector<
        std::pair<platform::WeakRef<platform::Transform>, platform::WeakRef<platform::Projector>>>;
    static platform::Projector* Find(const Used& used, const platform::Transform* target);
    static platform::Projector* Take(Used& used, Flint::LocalPrefabCache* cache,
                                     platform::Transform* target);
    static void Give(Used& used, Flint::LocalPrefabCache* cache, platform::Transform* target);

    static inline platform::WeakRef<ShadowManager> _instance;
    platform::WeakRef<Flint::LocalPrefabCache> projectorCache;
    platform::WeakRef<Flint::LocalPrefabCache> blobCache;
    Used usedProj;
    Used usedBlob;
};

}  // namespace Orvex::Data
