/*
 * Serves instances by resource path out of named instance pools. A registry maps each pool name to
 * its paths and each path to a template, which stays null until it has loaded. CreatePool and
 * AddToPool register paths at the call and return a routine that fills the templates in one after
 * another. Load spawns from the first registered pool listing the path, or else goes through
 * AddToTmpPool, which loads synchronously. Unload asks the pools which of them handed the instance
 * out, so it works with or without an autoUnload record.
 */
#include "framework/OXPoolManager.h"

#include <algorithm>
#include <utility>

#include "framework/FlintLog.h"
#include "framework/IResetPoolObj.h"
#include "framework/InstancePool.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace Flint {

using platform::Prefab;
using platform::Transform;

namespace {

TemplatePoolSettings EntrySettings(const PoolRes& entry) {
    TemplatePoolSettings s;
    s.PreloadAmount = entry.minLoadCount;
    s.PreloadOverFrames = true;
    // Same number as PreloadAmount: an entry with minLoadCount 5 asks for 5 instances over 5
    // frames.
    s.PreloadFrames = entry.minLoadCount;
    s.LimitInstances = false;
    s.LimitAmount = entry.maxLoadCount;
    s.LimitFIFO = true;
    s.CullDespawned = true;
    s.CullAbove = entry.minLoadCount;
    s.CullDelay = OXPoolManager::CullDelaySeconds;
    return s;
}

TemplatePoolSettings TemporarySettings() {
    TemplatePoolSettings s;
    s.PreloadAmount = 1;
    s.PreloadOverFrames = false;
    s.LimitInstances = false;
    s.LimitAmount = 1;
    s.LimitFIFO = true;
    s.CullDespawned = true;
    s.CullAbove = 1;
    s.CullDelay = OXPoolManager::CullDelaySeconds;
    return s;
}

}  // namespace

InstancePool* OXPoolManager::MakePool(const std::string& poolName, bool temporary) {
    InstancePool* pool = InstancePool::Create(poolName, GetTransform());
    pool->MatchPoolScale = true;
    if (!temporary)
        pool->MatchPoolLayer = false;
    pool->SetDontDestroyOnLoad(false);
    pool->LogMessages = false;
    pool->GetTransform()->SetLocalRotation(platform::Quaternion::Identity());
    return pool;
}

void OXPoolManager::SetPreLoadRes(const std::string& poolName, const std::vector<PoolRes>& resLst) {
    // A pool that is already registered keeps its paths and templates untouched; new paths for it
    // have to come in through AddToPool.
    if (_poolName2LoadedRes.contains(poolName))
        return;
    LoadedRes paths;
    for (const PoolRes& entry : resLst) {
        if (paths.contains(entry.resName)) {
            throw platform::ArgumentException(
                "An item with the same key has already been added. Key: " + entry.resName);
        }
        // The null claims the path before its template exists: AddToPool then skips it as already
        // served, and Load finds it but falls back to the temporary pool.
        paths.insert({entry.resName, nullptr});
    }
    _poolName2LoadedRes.insert({poolName, std::move(paths)});
}

platform::Routine OXPoolManager::CreatePool(std::string poolName, std::vector<PoolRes> resLst,
                                            ProgressHandler onProgress) {
    if (InstancePool::Contains(poolName))
        return AddToPool(std::move(poolName), std::move(resLst), std::move(onProgress));
    // This function is not a coroutine, so registration and pool creation happen at the call and
    // only the loading waits in the returned routine. Registering first means that a repeated path
    // throws before any pool is made.
    SetPreLoadRes(poolName, resLst);
    MakePool(poolName, false);
    return LoadEntries(std::move(poolName), std::move(resLst), std::move(onProgress));
}

platform::Routine OXPoolManager::AddToPool(std::string poolName, std::vector<PoolRes> resLst,
                                           ProgressHandler onProgress) {
    std::vector<PoolRes> collected;
    if (!InstancePool::Contains(poolName)) {
        platform::EngineLog::Error(
            platform::SafeFormat("pool {0} not exist,please create pool first!", poolName));
    } else if (auto it = _poolName2LoadedRes.find(poolName); it != _poolName2LoadedRes.end()) {
        for (PoolRes& entry : resLst) {
            if (it.value().contains(entry.resName))
                continue;
            it.value().insert({entry.resName, nullptr});
            collected.push_back(std::move(entry));
        }
    }
    // With no pool, or no new paths, the list is empty and the routine ends without loading or
    // reporting anything.
    return LoadEntries(std::move(poolName), std::move(collected), std::move(onProgress));
}

platform::Routine OXPoolManager::LoadEntries(std::string poolName, std::vector<PoolRes> entries,
                                             ProgressHandler onProgress) {
    // The manager and the pool can both disappear while a load is pending. The manager is
    // therefore held weakly and the pool is looked up by name again after each wait; if either is
    // gone, the routine stops.
    platform::WeakRef<OXPoolManager> self(this);
    const float count = static_cast<float>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PoolRes& entry = entries[i];
        // One load in flight at a time.
        const auto request = platform::Resources::LoadAsync(entry.resName);
        while (!request->IsDone())
            co_await platform::NextFrame{};
        const auto templ = request->Get<Prefab>();
        OXPoolManager* manager = self.Get();
        InstancePool* pool = InstancePool::Find(poolName);
        if (!manager || !pool)
            co_return;
        // A failed entry keeps its null template and reports no progress: with 4 entries of which
        // the second fails, the handler gets 0.25, 0.75 and 1. If the last one fails, 1 is not
        // reported.
        if (!templ || !templ->Root())
            continue;
        pool->CreateTemplatePool(templ, EntrySettings(entry));
        manager->_poolName2LoadedRes[poolName][entry.resName] = templ;
        if (onProgress)
            onProgress(static_cast<float>(i + 1) / count);
    }
}

Transform* OXPoolManager::Load(const std::string& resName, bool autoUnload) {
    for (const auto& [poolName, paths] : _poolName2LoadedRes) {
        const auto found = paths.find(resName);
        if (found == paths.end())
            continue;
        InstancePool* pool = InstancePool::Find(poolName);
        Transform* instance = nullptr;
        try {
            if (pool && found->second) {
                instance = pool->Spawn(found->second, platform::Vector3::Zero(),
                                       platform::Quaternion::Identity());
            }
        } catch (const std::exception&) {
            instance = nullptr;
        }
        if (instance) {
            if (autoUnload)
                allSpawnGo.emplace_back(instance);
            return instance;
        }
        // Only the first pool that lists the path is tried, even if a later one lists it too.
        break;
    }
    platform::EngineLog::Warning("can not find pool object ,add this to tmpPool:" + resName);
    return AddToTmpPool(resName);
}

Transform* OXPoolManager::AddToTmpPool(const std::string& resName) {
    InstancePool* pool = InstancePool::Find(TMP_POOL);
    if (!pool)
        pool = MakePool(TMP_POOL, true);
    if (!_poolName2LoadedRes.contains(TMP_POOL))
        SetPreLoadRes(TMP_POOL, {PoolRes(resName, 1, 1)});
    const auto templ = platform::Resources::Load<Prefab>(resName);
    if (!templ || !templ->Root())
        throw platform::ArgumentException(platform::Resources::FailureText(resName));
    pool->CreateTemplatePool(templ, TemporarySettings());
    // From now on Load finds the path in the registry and spawns without loading it again, unless
    // a pool registered earlier lists the same path.
    _poolName2LoadedRes[TMP_POOL][resName] = templ;
    return pool->Spawn(templ, platform::Vector3::Zero(), platform::Quaternion::Identity());
}

void OXPoolManager::Unload(Transform* trans) {
    if (!trans)
        return;
    for (const auto& entry : _poolName2LoadedRes) {
        InstancePool* pool = InstancePool::Find(entry.first);
        if (!pool || !pool->IsSpawned(trans))
            continue;
        // The reset runs before Despawn, while the instance still counts as handed out.
        if (auto* reset = trans->GetGameObject()->GetComponent<IResetPoolObj>())
            reset->ReUse();
        pool->Despawn(trans);
        // The same pass also drops records whose object is gone, so dead references do not pile
        // up.
        allSpawnGo.erase(
            std::remove_if(allSpawnGo.begin(), allSpawnGo.end(),
                           [trans](const auto& t) { return t.Get() == trans || !t.Get(); }),
            allSpawnGo.end());
        return;
    }
}

void OXPoolManager::UnloadAll() {
    // The loop needs a copy because Unload erases from allSpawnGo, which would invalidate
    // iterators over it.
    const auto recorded = allSpawnGo;
    for (const auto& instance : recorded) {
        Transform* live = instance.Get();
        if (!live)
            continue;
        Unload(live);
        FlintLog::Log("auto unload:" + live->GetGameObject()->Name());
    }
    allSpawnGo.clear();
}

void OXPoolManager::DestroyPool(const std::string& poolName) {
    InstancePool::DestroyPool(poolName);
}

}  // namespace Flint
