// OXPoolManager: the scene-wide front of the instance pools: named pools filled from lists of built-in
// resource paths, instances handed out and taken back by resource path. A path no pool serves (or whose
// template is still loading or never loaded) is served from the temporary pool "tmpGo", which loads it
// on the spot.
//
// Pool groups live under the manager's object and are not kept across scene loads; templates load one
// at a time, one per frame; preloading is spread over frames; idle instances above an entry's preload
// count are culled after 30 seconds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/FlintSingleton.h"
#include "framework/PoolRes.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Prefab;
class Transform;
}  // namespace platform

namespace Flint {

class InstancePool;

class OXPoolManager : public FlintSingleton<OXPoolManager> {
public:
    using ProgressHandler = std::function<void(float)>;
    using LoadedRes =
        tsl::ordered_map<std::string,
                         std::shared_ptr<platform::Prefab>>;  // path -> template (or none)

    static constexpr const char* MONSTER_POOL = "monster";
    static constexpr const char* EFFECT_POOL = "effect";
    static constexpr const char* TMP_POOL = "tmpGo";
    static constexpr float CullDelaySeconds = 30.0f;

    // Creates the pool and loads its entries (paths must be distinct), or adds the entries to an
    // existing pool; reports (i + 1) / count after each entry that loaded.
    platform::Routine CreatePool(std::string poolName, std::vector<PoolRes> resLst,
                                 ProgressHandler onProgress = {});
    // Adds the entries whose paths the pool does not serve yet; "pool {0} not exist,please create
    // pool first!" for a pool that does not exist.
    platform::Routine AddToPool(std::string poolName, std::vector<PoolRes> resLst,
                                ProgressHandler onProgress = {});
    // Registers the pool with the entries' paths (without templates) when it is not registered yet.
    // ArgumentException for a repeated path.
    void SetPreLoadRes(const std::string& poolName, const std::vector<PoolRes>& resLst);

    // An instance of the resource at the origin, unrotated; `autoUnload` records it for UnloadAll
    // (not when it comes from the temporary pool). A path that does not exist throws ArgumentException.
    platform::Transform* Load(const std::string& resName, bool autoUnload = false);
    platform::Transform* AddToTmpPool(const std::string& resName);
    // Returns an instance to the pool that handed it out (after ReUse of its IResetPoolObj); nothing
    // for an absent instance or one no pool handed out.
    void Unload(platform::Transform* trans);
    // Returns every live instance recorded with autoUnload, logging "auto unload:" + its name.
    void UnloadAll();
    void DestroyPool(const std::string& poolName);

    // Which paths each pool serves, in registration order.
    const tsl::ordered_map<std::string, LoadedRes>& poolName2LoadedRes() const {
        return _poolName2LoadedRes;
    }

private:
    // A pool named so, under the manager's object; the temporary one keeps the default layer option.
    InstancePool* MakePool(const std::string& poolName, bool temporary);
    platform::Routine LoadEntries(std::string poolName, std::vector<PoolRes> entries,
                                  ProgressHandler onProgress);

    tsl::ordered_map<std::string, LoadedRes> _poolName2LoadedRes;    // poolName2LoadedRes
    std::vector<platform::WeakRef<platform::Transform>> allSpawnGo;  // taken with autoUnload
};

}  // namespace Flint
