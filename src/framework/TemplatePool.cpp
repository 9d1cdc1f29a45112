/*
 * Counts and prunes two lists of weak references. An instance can be destroyed while still listed,
 * so the counts test each entry rather than use the list sizes.
 */
#include "framework/TemplatePool.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace Flint {

std::int32_t TemplatePool::SpawnedCount() const {
    return static_cast<std::int32_t>(std::count_if(
        _spawned.begin(), _spawned.end(), [](const auto& t) { return t.Get() != nullptr; }));
}

std::int32_t TemplatePool::DespawnedCount() const {
    return static_cast<std::int32_t>(std::count_if(
        _despawned.begin(), _despawned.end(), [](const auto& t) { return t.Get() != nullptr; }));
}

void TemplatePool::Prune() {
    const auto dead = [](const platform::WeakRef<platform::Transform>& t) {
        return t.Get() == nullptr;
    };
    // remove_if keeps the survivors in order, so the oldest live instance stays at the front.
    _spawned.erase(std::remove_if(_spawned.begin(), _spawned.end(), dead), _spawned.end());
    _despawned.erase(std::remove_if(_despawned.begin(), _despawned.end(), dead), _despawned.end());
}

}  // namespace Flint
