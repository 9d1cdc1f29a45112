// LocalPrefabCache: a small cache of instances of one template held as children of its own object:
// idle instances (inactive, first in first out) and handed-out ones (oldest first). It never destroys
// an instance; past MaxSpawnNum, or when it may not make new ones, it hands out its oldest instance in
// use again. It must hold at least one instance before the first Load.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace Flint {

class LocalPrefabCache : public FlintBehaviour {
public:
    // Scene settings.
    bool SpawnNewWhenCacheEmpty = false;  // an empty cache may copy an instance in use
    bool AddCacheWhenStart =
        true;  // the object's children become idle instances when first enabled
    std::int32_t MaxSpawnNum = 100;  // the most instances (idle and in use) it makes by itself

    // Makes `count` idle copies of the template under the cache's object; returns the cache.
    LocalPrefabCache* Preload(const platform::GameObject* templ, std::int32_t count);
    // An active instance; std::logic_error when the cache holds none at all.
    platform::GameObject* Load();
    template <class T>
    T* Load() {
        platform::GameObject* instance = Load();
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    // Takes an instance back (under `parentTran` at unit scale, when given): inactive and idle, once.
    void Unload(platform::GameObject* go, platform::Transform* parentTran = nullptr);
    // World position of the first idle instance; std::logic_error for an empty cache.
    platform::Vector3 InitPos() const;

    std::int32_t CachedCount() const;
    std::int32_t UsingCount() const;

    void OnEnable() override;

private:
    platform::GameObject* CopyOf(platform::GameObject* instance);

    std::vector<platform::WeakRef<platform::GameObject>> CachedGos;   // idle, first in first out
    std::vector<platform::WeakRef<platform::GameObject>> _useingGos;  // handed out, oldest first
    bool _started = false;                                            // first enable seen
};

}  // namespace Flint
