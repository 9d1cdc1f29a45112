/*
 * Keeps two lists per template, idle and handed out, and moves instances between them. Spawn takes
 * from the idle list or makes a copy and enters it as handed out; Despawn finds the owning
 * sub-pool by searching those lists. Update works off preloads spread over frames, then culls. The
 * lists hold weak references, so a destroyed instance leaves an entry that reads null until Prune
 * drops it. A static map from name to pool, weak as well, serves the look-up.
 */
#include "framework/InstancePool.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace Flint {

using platform::GameObject;
using platform::Transform;
using platform::WeakRef;

namespace {

// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, WeakRef<InstancePool>, std::less<>>& Pools() {
    static std::map<std::string, WeakRef<InstancePool>, std::less<>> pools;
    return pools;
}

// A null instance would match the entries of destroyed objects, so IsSpawned and Despawn turn null
// away before they search.
bool Holds(const std::deque<WeakRef<Transform>>& list, const Transform* instance) {
    return std::any_of(list.begin(), list.end(),
                       [instance](const auto& t) { return t.Get() == instance; });
}

void Remove(std::deque<WeakRef<Transform>>& list, const Transform* instance) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [instance](const auto& t) { return t.Get() == instance; }),
               list.end());
}

void SetLayerDown(Transform* transform, int layer) {
    transform->GetGameObject()->SetLayer(layer);
    for (Transform* child : transform->Children())
        SetLayerDown(child, layer);
}

}  // namespace

InstancePool* InstancePool::Create(std::string poolName, Transform* parent) {
    GameObject* group = GameObject::Create(poolName, parent ? parent->GetGameObject() : nullptr);
    auto* pool = group->AddComponent<InstancePool>();
    pool->_poolName = poolName;
    // The name is moved only here, after the group and the pool took their copies. A pool replaced
    // in the map lives on but can no longer be found by name.
    Pools()[std::move(poolName)] = pool;
    return pool;
}

InstancePool* InstancePool::Find(std::string_view poolName) {
    auto& pools = Pools();
    const auto it = pools.find(poolName);
    if (it == pools.end())
        return nullptr;
    InstancePool* pool = it->second.Get();
    // A pool waiting for its destruction at the end of the frame counts as gone, and its stale
    // entry is dropped on the way.
    if (!pool || pool->IsDestroying()) {
        pools.erase(it);
        return nullptr;
    }
    return pool;
}

void InstancePool::DestroyPool(std::string_view poolName) {
    InstancePool* pool = Find(poolName);
    if (!pool)
        return;
    // The entry surely exists, as Find has just returned its pool, so the iterator passed to erase
    // is valid.
    Pools().erase(Pools().find(poolName));
    for (const auto& templ : pool->_templates) {
        for (auto* list : {&templ->_spawned, &templ->_despawned}) {
            for (const auto& instance : *list) {
                if (Transform* t = instance.Get())
                    GameObject::Destroy(t->GetGameObject());
            }
            list->clear();
        }
    }
    GameObject::Destroy(pool->GetGameObject());
}

void InstancePool::SetDontDestroyOnLoad(bool keep) {
    _dontDestroyOnLoad = keep;
    if (keep)
        GameObject::DontDestroyOnLoad(GetGameObject());
}

// Templates are told apart by the address of the Prefab, so two Prefab objects with equal content
// get a sub-pool each.
TemplatePool* InstancePool::GetTemplatePool(const platform::Prefab* templ) const {
    for (const auto& pool : _templates) {
        if (pool->Template().get() == templ)
            return pool.get();
    }
    return nullptr;
}

TemplatePool* InstancePool::CreateTemplatePool(std::shared_ptr<platform::Prefab> templ,
                                               TemplatePoolSettings settings) {
    if (!templ || !templ->Root())
        throw std::invalid_argument("InstancePool: no template to pool");
    // The settings passed in are ignored when the template already has a sub-pool.
    if (TemplatePool* existing = GetTemplatePool(templ.get()))
        return existing;
    _templates.push_back(std::make_unique<TemplatePool>(std::move(templ), settings));
    TemplatePool& pool = *_templates.back();
    const std::int32_t amount = std::max(0, settings.PreloadAmount);
    if (settings.PreloadOverFrames && settings.PreloadFrames > 0) {
        // Nothing is made yet; Update works this number off in batches.
        pool._preloadLeft = amount;
    } else {
        Preload(pool, amount);
    }
    return &pool;
}

Transform* InstancePool::MakeInstance(TemplatePool& pool) {
    GameObject* copy = pool.Template() ? pool.Template()->Instantiate(GetGameObject()) : nullptr;
    if (!copy)
        throw std::invalid_argument("InstancePool: the template is no longer loaded");
    return copy->GetTransform();
}

void InstancePool::Preload(TemplatePool& pool, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        Transform* instance = MakeInstance(pool);
        instance->GetGameObject()->SetActive(false);
        pool._despawned.emplace_back(instance);
    }
}

// Sources are tried in order: the longest idle instance, then, at the limit with LimitFIFO, the
// one handed out longest ago, else a new copy. With LimitAmount 2 and A, B handed out, the next
// call takes A and the list becomes B, A. The holder of A is not told.
Transform* InstancePool::Spawn(const std::shared_ptr<platform::Prefab>& templ,
                               const platform::Vector3& position,
                               const platform::Quaternion& rotation) {
    if (!templ || !templ->Root())
        throw std::invalid_argument("InstancePool: no template to spawn");
    TemplatePool* pool = GetTemplatePool(templ.get());
    if (!pool) {
        // No preload here, so that Spawn makes just the one instance it hands out.
        TemplatePoolSettings none;
        none.PreloadAmount = 0;
        pool = CreateTemplatePool(templ, none);
    }
    // Must come before the lists are read: the entries taken from their fronts are used below
    // without a null check.
    pool->Prune();
    Transform* instance = nullptr;
    if (!pool->_despawned.empty()) {
        instance = pool->_despawned.front().Get();
        pool->_despawned.pop_front();
    } else if (pool->Settings.LimitInstances && pool->TotalCount() >= pool->Settings.LimitAmount) {
        // Without any handed-out instance there is nothing to recycle, so even LimitFIFO ends in
        // nullptr, as with a LimitAmount of 0.
        if (!pool->Settings.LimitFIFO || pool->_spawned.empty()) {
            if (LogMessages)
                platform::EngineLog::Log(_poolName + ": limit reached for " + templ->Name());
            return nullptr;
        }
        instance = pool->_spawned.front().Get();
        pool->_spawned.pop_front();
    } else {
        instance = MakeInstance(*pool);
    }
    // Parent first, then the world position and rotation, so that the change of parent cannot
    // disturb them. Activation comes last, when placement, scale and layer are final.
    instance->SetParent(GetTransform());
    instance->SetPositionAndRotation(position, rotation);
    if (MatchPoolScale)
        instance->SetLocalScale(platform::Vector3::One());
    if (MatchPoolLayer)
        SetLayerDown(instance, GetGameObject()->Layer());
    pool->_spawned.emplace_back(instance);
    instance->GetGameObject()->SetActive(true);
    if (LogMessages)
        platform::EngineLog::Log(_poolName + ": spawned " + instance->GetGameObject()->Name());
    return instance;
}

TemplatePool* InstancePool::Owner(const Transform* instance, bool spawned) const {
    for (const auto& pool : _templates) {
        if (Holds(spawned ? pool->_spawned : pool->_despawned, instance))
            return pool.get();
    }
    return nullptr;
}

bool InstancePool::IsSpawned(const Transform* instance) const {
    return instance && Owner(instance, true) != nullptr;
}

void InstancePool::Despawn(Transform* instance) {
    // Only the handed-out lists are searched, so a second Despawn of the same instance finds no
    // owner and cannot enter it in the idle list twice.
    TemplatePool* pool = instance ? Owner(instance, true) : nullptr;
    if (!pool)
        return;
    Remove(pool->_spawned, instance);
    instance->GetGameObject()->SetActive(false);
    instance->SetParent(GetTransform());
    pool->_despawned.emplace_back(instance);
    if (LogMessages)
        platform::EngineLog::Log(_poolName + ": despawned " + instance->GetGameObject()->Name());
}

void InstancePool::Cull(TemplatePool& pool) {
    const TemplatePoolSettings& s = pool.Settings;
    if (!s.CullDespawned)
        return;
    // Destroyed instances only lengthen the idle list: one within the bound stays within it pruned,
    // so the walk over it is saved (a spawn prunes before it takes from the lists).
    if (static_cast<std::int32_t>(pool._despawned.size()) > s.CullAbove)
        pool.Prune();
    if (static_cast<std::int32_t>(pool._despawned.size()) <= s.CullAbove) {
        pool._cullPending = false;
        return;
    }
    // The first call above the bound only sets the deadline; a later call destroys the surplus,
    // longest idle first. With CullAbove 5, CullDelay 10 and 8 idle at time 100, three go at 110.
    // Should the idle count fall to 5 before that, the pending cull is dropped and the next
    // surplus waits the full delay again.
    if (!pool._cullPending) {
        pool._cullPending = true;
        pool._cullAt = platform::Time::time() + s.CullDelay;
        return;
    }
    if (platform::Time::time() < pool._cullAt)
        return;
    pool._cullPending = false;
    while (static_cast<std::int32_t>(pool._despawned.size()) > std::max(0, s.CullAbove)) {
        if (Transform* idle = pool._despawned.front().Get())
            GameObject::Destroy(idle->GetGameObject());
        pool._despawned.pop_front();
    }
    if (LogMessages)
        platform::EngineLog::Log(_poolName + ": culled " + pool.Template()->Name());
}

void InstancePool::Update() {
    for (const auto& pool : _templates) {
        if (pool->_preloadLeft > 0) {
            const TemplatePoolSettings& s = pool->Settings;
            // An amount of 10 over 4 frames gives 2 per frame by integer division, so it takes 5
            // frames; 3 over 10 frames is raised to 1 per frame and ends after 3.
            const std::int32_t perFrame =
                std::max(1, std::max(0, s.PreloadAmount) / std::max(1, s.PreloadFrames));
            const std::int32_t count = std::min(perFrame, pool->_preloadLeft);
            pool->_preloadLeft -= count;
            Preload(*pool, count);
        }
        Cull(*pool);
    }
}

void InstancePool::OnDestroy() {
    auto& pools = Pools();
    const auto it = pools.find(_poolName);
    // The entry may already belong to a newer pool of the same name, which has to stay findable.
    if (it != pools.end() && it->second.Get() == this)
        pools.erase(it);
}

}  // namespace Flint
