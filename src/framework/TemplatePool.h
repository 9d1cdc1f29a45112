// TemplatePool: the instances of one object template inside an InstancePool: the idle ones (inactive,
// under the pool's object) and the handed-out ones, with the template's preloading, limit and culling
// settings. InstancePool creates, fills and culls it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "platform/engine/WeakRef.h"

namespace platform {
class Prefab;
class Transform;
}  // namespace platform

namespace Flint {

struct TemplatePoolSettings {
    std::int32_t PreloadAmount = 1;  // idle instances made when the sub-pool is added
    bool PreloadOverFrames = false;  // spread the preloading over PreloadFrames frames
    std::int32_t PreloadFrames = 2;  // frames the preloading is spread over
    bool LimitInstances = false;     // cap the instances at LimitAmount
    std::int32_t LimitAmount = 100;
    bool LimitFIFO = false;      // at the cap, take back the oldest handed-out instance
    bool CullDespawned = false;  // destroy idle instances above CullAbove ...
    std::int32_t CullAbove = 50;
    float CullDelay = 60.0f;  // ... this many game-clock seconds after there are too many
};

class TemplatePool {
public:
    TemplatePool(std::shared_ptr<platform::Prefab> templ, TemplatePoolSettings settings)
        : Settings(settings), _template(std::move(templ)) {}

    TemplatePoolSettings Settings;

    const std::shared_ptr<platform::Prefab>& Template() const { return _template; }

    std::int32_t SpawnedCount() const;
    std::int32_t DespawnedCount() const;
    std::int32_t TotalCount() const { return SpawnedCount() + DespawnedCount(); }

private:
    friend class InstancePool;

    // Drops entries whose instance was destroyed by someone else.
    void Prune();

    std::shared_ptr<platform::Prefab> _template;
    std::deque<platform::WeakRef<platform::Transform>> _spawned;    // handed out, oldest first
    std::deque<platform::WeakRef<platform::Transform>> _despawned;  // idle, oldest first
    std::int32_t _preloadLeft = 0;                                  // instances still to preload
    bool _cullPending = false;                                      // a cull is due at _cullAt
    float _cullAt = 0.0f;                                           // game-clock time of that cull
};

}  // namespace Flint
