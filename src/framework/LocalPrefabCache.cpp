/*
 * Hands out instances from an idle list and keeps those in use in a second list, ordered by when
 * they were handed out. Load takes the first idle one; with none idle it copies the oldest in use,
 * or reuses that one once the limit is reached. Unload switches an object off and puts it at the
 * end of the idle list. Both lists are weak, so entries may outlive their objects.
 */
#include "framework/LocalPrefabCache.h"

#include <algorithm>
#include <stdexcept>

#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Flint {

using platform::GameObject;
using platform::Transform;
using platform::WeakRef;

namespace {

std::int32_t Live(const std::vector<WeakRef<GameObject>>& list) {
    return static_cast<std::int32_t>(
        std::count_if(list.begin(), list.end(), [](const auto& g) { return g.Get(); }));
}

}  // namespace

void LocalPrefabCache::OnEnable() {
    if (_started)
        return;
    _started = true;
    // Copies made by Preload are children too, so a list that is already filled is left alone;
    // taking the children as well would enter them twice.
    if (!AddCacheWhenStart || !CachedGos.empty())
        return;
    for (Transform* child : GetTransform()->Children())
        CachedGos.emplace_back(child->GetGameObject());
}

LocalPrefabCache* LocalPrefabCache::Preload(const GameObject* templ, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        GameObject* copy = FlintExtensions::Clone(templ);
        // A failed clone ends the loop early, and the copies made so far stay in the cache.
        if (!copy)
            break;
        copy->GetTransform()->SetParent(GetTransform(), true);
        copy->GetTransform()->SetLocalPosition(platform::Vector3::Zero());
        copy->SetActive(false);
        CachedGos.emplace_back(copy);
    }
    return this;
}

GameObject* LocalPrefabCache::CopyOf(GameObject* instance) {
    GameObject* copy = FlintExtensions::Clone(instance);
    Transform* parent = instance->GetTransform()->Parent();
    FlintExtensions::setParent(copy, parent, 1.0f);
    return copy;
}

GameObject* LocalPrefabCache::Load() {
    // Asked before its object was ever enabled (made on a hidden object, as a battle HUD's pool
    // is while a screen covers the battle): its children are the idle instances the first enable
    // would have taken.
    if (!_started)
        OnEnable();
    // Pruned first, so that the front of the list is a live object wherever it is used below.
    std::erase_if(_useingGos, [](const auto& g) { return !g.Get(); });
    GameObject* instance = nullptr;
    if (CachedGos.empty()) {
        if (_useingGos.empty())
            throw std::logic_error("LocalPrefabCache: no instance to hand out");
        GameObject* oldest = _useingGos.front().Get();
        // With MaxSpawnNum 3 and two in use, a third is copied; the next call finds 3 < 3 false
        // and moves the oldest to the end of the list.
        if (SpawnNewWhenCacheEmpty && Live(CachedGos) + Live(_useingGos) < MaxSpawnNum) {
            instance = CopyOf(oldest);
        } else {
            // Reused while its earlier holder may still show it: the cache bounds its own growth.
            instance = oldest;
            _useingGos.erase(_useingGos.begin());
        }
    } else {
        instance = CachedGos.front().Get();
        CachedGos.erase(CachedGos.begin());
        // The idle entry's object was destroyed, so a copy of the oldest one in use takes its
        // place.
        if (!instance) {
            if (_useingGos.empty())
                throw std::logic_error("LocalPrefabCache: no instance to copy");
            instance = CopyOf(_useingGos.front().Get());
        }
    }
    _useingGos.emplace_back(instance);
    instance->SetActive(true);
    return instance;
}

void LocalPrefabCache::Unload(GameObject* go, Transform* parentTran) {
    if (!go)
        return;
    if (parentTran)
        FlintExtensions::setParent(go, parentTran, 1.0f);
    // `go` lives, so an entry naming its id is `go` itself: compared without a look-up.
    const int id = go->InstanceId();
    std::erase_if(_useingGos, [id](const auto& g) { return g.InstanceId() == id || !g.Get(); });
    go->SetActive(false);
    // Unloading an object twice must not enter it twice, or two Loads would hand out the same one.
    // An object that never came from Load is accepted and joins the cache.
    if (std::none_of(CachedGos.begin(), CachedGos.end(),
                     [id](const auto& g) { return g.InstanceId() == id; })) {
        CachedGos.emplace_back(go);
    }
}

platform::Vector3 LocalPrefabCache::InitPos() const {
    GameObject* first = CachedGos.empty() ? nullptr : CachedGos.front().Get();
    if (!first)
        throw std::logic_error("LocalPrefabCache: no idle instance");
    return first->GetTransform()->Position();
}

std::int32_t LocalPrefabCache::CachedCount() const {
    return Live(CachedGos);
}

std::int32_t LocalPrefabCache::UsingCount() const {
    return Live(_useingGos);
}

}  // namespace Flint
