// InstancePool: a named pool of reusable scene objects, one TemplatePool per object template, on the
// pool's own group object. Spawn hands out an idle instance (or makes one), Despawn takes it back
// inactive under the group; each frame the pool preloads what is still to preload and destroys idle
// instances above a template's cull limit once its delay has passed. The pools of the game are found
// by name (Create, Find, DestroyPool). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TemplatePool.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace platform {
class Prefab;
class Transform;
}  // namespace platform

namespace Flint {

class InstancePool : public platform::Behaviour {
public:
    // A new pool on a new group object named after it, under `parent` (a scene root when null); an
    // existing pool of that name is replaced in the look-up.
    static InstancePool* Create(std::string poolName, platform::Transform* parent = nullptr);
    static InstancePool* Find(std::string_view poolName);
    static bool Contains(std::string_view poolName) { return Find(poolName) != nullptr; }
    // Destroys the pool's instances (handed out or idle) and its group at the end of the frame; the
    // name is free at once.
    static void DestroyPool(std::string_view poolName);

    const std::string& PoolName() const { return _poolName; }

    // Options of the pool (the defaults are these).
    bool MatchPoolScale = false;  // instances get unit local scale under the group
    bool MatchPoolLayer = false;  // instances take the group's layer
    bool LogMessages = false;     // log spawns, despawns and culls
    // Keeps the group across scene loads (off by default).
    void SetDontDestroyOnLoad(bool keep);
    bool DontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // Adds the template's sub-pool and preloads at once, or over frames when its settings say so;
    // the existing sub-pool when the template has one.
    TemplatePool* CreateTemplatePool(std::shared_ptr<platform::Prefab> templ,
                                     TemplatePoolSettings settings);
    TemplatePool* GetTemplatePool(const platform::Prefab* templ) const;
    std::int32_t TemplatePoolCount() const { return static_cast<std::int32_t>(_templates.size()); }

    // An active instance at the world position and rotation, from the template's idle instances or
    // new; a template without a sub-pool gets one with default settings. nullptr at a reached limit
    // without first-in first-out reuse. std::invalid_argument for an absent or unloaded template.
    platform::Transform* Spawn(const std::shared_ptr<platform::Prefab>& templ,
                               const platform::Vector3& position,
                               const platform::Quaternion& rotation);
    // Takes a handed-out instance back: inactive, under the group. Nothing for any other object.
    void Despawn(platform::Transform* instance);
    bool IsSpawned(const platform::Transform* instance) const;

    void Update() override;
    void OnDestroy() override;

private:
    TemplatePool* Owner(const platform::Transform* instance, bool spawned) const;
    platform::Transform* MakeInstance(TemplatePool& pool);
    void Preload(TemplatePool& pool, std::int32_t count);
    void Cull(TemplatePool& pool);

    std::string _poolName;
    bool _dontDestroyOnLoad = false;
    std::vector<std::unique_ptr<TemplatePool>> _templates;  // in the order they were added
};

}  // namespace Flint
