/*
 * Lends pooled projectors to targets, with one cache and one list of loans for shadows and another
 * pair for blobs. A request finds or takes a projector, sets its size and points its follower
 * component at the target; from then on LateUpdate moves it. Start has to run first, because
 * without the caches no new projector can be taken. A return ends the loan and gives the projector
 * back to its cache.
 */
#include "battle/maps/ShadowManager.h"

#include "framework/LocalPrefabCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

using platform::Transform;
using platform::Vector3;

void ShadowTargetFollower::SetTarget(Transform* target) {
    if (m_target.Get() != target)
        m_target = target;
}

void ShadowTargetFollower::SetFollowTarget(Transform* target, const Vector3& followPos) {
    SetTarget(target);
    m_localTargetPosition = followPos;
    // Shrinks the current size, so each call multiplies again: 1 becomes 0.3, then 0.09. The full
    // size must be set before every call, as RequestBlob does.
    if (auto* projector = GetComponent<platform::Projector>())
        projector->SetOrthographicSize(projector->orthographicSize() * 0.3f);
}

void ShadowTargetFollower::LateUpdate() {
    auto* target = m_target.Get();
    if (target == nullptr)
        return;
    auto* self = cachedTransform();
    // Moves the object so that its local point lands on the target, leaving rotation and scale
    // alone. Unrotated and unscaled at the origin, with local point (0, 0, 2) and target (5, 0,
    // 0), it goes to (5, 0, -2).
    self->SetPosition(self->Position() +
                      (target->Position() - self->TransformPoint(m_localTargetPosition)));
}

void DynamicShadowTarget::Follow(Transform* target, const Vector3& offset) {
    _target = target;
    _offset = offset;
}

void DynamicShadowTarget::LateUpdate() {
    // The offset is added along world axes, so the object's own rotation plays no part. Once the
    // target is gone the object stays where it was.
    if (auto* target = _target.Get())
        cachedTransform()->SetPosition(target->Position() + _offset);
}

void ShadowManager::Start() {
    _instance = this;
    // Each cache on an object of its own: a cache adopts its object's children when first enabled.
    const auto cacheOf = [this](const char* name, platform::GameObject* templ, int count) {
        auto* holder = platform::GameObject::Create(name, GetGameObject());
        auto* cache = holder->AddComponent<Flint::LocalPrefabCache>();
        // Without a prefab the cache stays empty, and Take then refuses to load from it.
        if (templ != nullptr)
            cache->Preload(templ, count);
        return cache;
    };
    projectorCache = cacheOf("ProjectorCache", projectorPrefab.Get(), 8);
    blobCache = cacheOf("BlobCache", blobProjectorPrefab.Get(), 16);
}

void ShadowManager::OnDestroy() {
    // Another manager may have started since and become the instance; it must stay registered.
    if (_instance.Get() == this)
        _instance.Reset();
}

platform::Projector* ShadowManager::Find(const Used& used, const Transform* target) {
    for (const auto& [t, projector] : used) {
        // The null test matters because a destroyed target's reference also gives null and would
        // otherwise match.
        if (target != nullptr && t.Get() == target)
            return projector.Get();
    }
    return nullptr;
}

platform::Projector* ShadowManager::Take(Used& used, Flint::LocalPrefabCache* cache,
                                         Transform* target) {
    // A repeated request gets the projector already on loan, so callers may ask again just to
    // change size or height.
    if (auto* projector = Find(used, target))
        return projector;
    // A cache with nothing stored or in use has no projector to offer, so Load is not tried.
    if (cache == nullptr || target == nullptr || cache->CachedCount() + cache->UsingCount() == 0)
        return nullptr;
    auto* projector = cache->Load<platform::Projector>();
    if (projector != nullptr)
        used.emplace_back(target, projector);
    return projector;
}

// Matches by the live target, so a return must come before the target is destroyed. An unknown or
// null target changes nothing.
void ShadowManager::Give(Used& used, Flint::LocalPrefabCache* cache, Transform* target) {
    for (auto it = used.begin(); it != used.end(); ++it) {
        if (target == nullptr || it->first.Get() != target)
            continue;
        if (auto* projector = it->second.Get(); projector != nullptr && cache != nullptr)
            cache->Unload(projector->GetGameObject());
        // The loan is dropped even if its projector has been destroyed. The erase invalidates the
        // iterator, so the loop has to end here.
        used.erase(it);
        return;
    }
}

platform::Projector* ShadowManager::ShadowOf(const Transform* target) const {
    return Find(usedProj, target);
}

platform::Projector* ShadowManager::BlobOf(const Transform* target) const {
    return Find(usedBlob, target);
}

void ShadowManager::RequestShadow(Transform* target, float size, float height) {
    auto* projector = Take(usedProj, projectorCache.Get(), target);
    if (projector == nullptr)
        return;
    auto* dynamic = projector->GetComponent<DynamicShadowTarget>();
    if (dynamic == nullptr)
        return;
    // Height goes into z: a target at (10, 0, 5) with height 3 puts the projector at (9.9, -0.4,
    // 8).
    dynamic->Follow(target, {-0.1f, -0.4f, height});
    projector->SetOrthographicSize(size);
}

void ShadowManager::RequestBlob(Transform* target, float size, float height) {
    auto* projector = Take(usedBlob, blobCache.Get(), target);
    if (projector == nullptr)
        return;
    // Must precede SetFollowTarget, which scales this value: size 2 ends as 0.6.
    projector->SetOrthographicSize(size);
    if (auto* follower = projector->GetComponent<ShadowTargetFollower>())
        follower->SetFollowTarget(target, {0, 0, height});
}

void ShadowManager::ReturnShadow(Transform* target) {
    Give(usedProj, projectorCache.Get(), target);
}

// Blobs and shadows are separate loans, so a target that has both needs both returns.
void ShadowManager::ReturnBlob(Transform* target) {
    Give(usedBlob, blobCache.Get(), target);
}

}  // namespace Orvex::Data
