/*
 * Stands in for an effect manager by passing pool work to OXPoolManager and by noting effect names
 * in two lists. Install hands out callbacks that write to those lists through this object. Pooled
 * objects go out through LoadFromInvisiablePool and come back through UnloadToInvisiable, which
 * also takes objects no pool owns. A scene without an OXPoolManager makes the pool calls do
 * nothing or answer null.
 */
#include "battle/maps/PoolEffects.h"

#include <algorithm>
#include <exception>

#include "battle/actors/BattleServices.h"
#include "framework/FlintLog.h"
#include "framework/IResetPoolObj.h"
#include "framework/InstancePool.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {
// Creating and destroying must use the same name, or the pool made here would not be the one
// removed.
constexpr const char* HiddenPool = Flint::OXPoolManager::MONSTER_POOL;
}

void PoolEffects::Install() {
    BattleServices::InstallEffectManager(this);
    // The callbacks are matched by position, so their order must follow the fields of the effects
    // structure. Those that record capture this, which is why the object must outlive their use.
    BattleServices::InstallEffects(
        {[this](const std::string& name) {
             // The linear search keeps the first request's place: asking for A, B, A leaves A, B.
             if (!name.empty() &&
                 std::find(_preloads.begin(), _preloads.end(), name) == _preloads.end())
                 _preloads.push_back(name);
         },
         [this](const std::string& effect, platform::Transform*, float, const platform::Vector3&,
                float) -> platform::GameObject* {
             Play(effect);
             return nullptr;
         },
         [this](const std::string& effect, platform::Transform*, float, float,
                bool) -> platform::GameObject* {
             Play(effect);
             return nullptr;
         },
         // Nothing is shown, so nothing is left to end.
         [](platform::GameObject*) {}, [](platform::GameObject*) {},
         [this](const std::string& effect, platform::Transform*, float, const platform::Vector3&,
                float) -> platform::GameObject* {
             Play(effect);
             return nullptr;
         },
         [this](const std::string& effect, const platform::Vector3&, const platform::Quaternion&,
                float, float) -> platform::GameObject* {
             Play(effect);
             return nullptr;
         }});
}

// Unlike the preloads, repeats are kept: playing A twice records it twice. An empty name is not
// recorded.
void PoolEffects::Play(const std::string& effect) {
    if (!effect.empty())
        _played.push_back(effect);
}

void PoolEffects::ClearRecords() {
    _played.clear();
    _preloads.clear();
}

Flint::OXPoolManager* PoolEffects::Pools() {
    auto* pools = Flint::OXPoolManager::Instance();
    if (pools == nullptr)
        Flint::FlintLog::LogError("the hidden pool needs an OXPoolManager in the scene");
    return pools;
}

// Without a manager the routine ends at once and onProgress is never called. The arguments are
// taken by value so that they outlive a suspension of the coroutine.
platform::Routine PoolEffects::CreateInvisiablePool(std::vector<Flint::PoolRes> resLst,
                                                    std::function<void(float)> onProgress) {
    auto* pools = Pools();
    if (pools == nullptr)
        co_return;
    co_await pools->CreatePool(HiddenPool, std::move(resLst), std::move(onProgress));
}

platform::GameObject* PoolEffects::LoadFromInvisiablePool(const std::string& assetName,
                                                          const std::string& /*layer*/) {
    auto* pools = Pools();
    if (pools == nullptr)
        return nullptr;
    // An exception from the pool ends here as a log line and null, so callers handle one kind of
    // failure.
    try {
        auto* instance = pools->Load(assetName);
        return instance != nullptr ? instance->GetGameObject() : nullptr;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("GetOrCreateVisiableGo:" + assetName + e.what());
        return nullptr;
    }
}

void PoolEffects::UnloadToInvisiable(platform::GameObject* go) {
    if (go == nullptr)
        return;
    auto* pools = Pools();
    auto* transform = go->GetTransform();
    if (pools != nullptr) {
        // Asks every pool the manager lists, not just the hidden one, because the object does not
        // say which pool spawned it. A listed name may have no InstancePool, hence the null test.
        for (const auto& entry : pools->poolName2LoadedRes()) {
            auto* pool = Flint::InstancePool::Find(entry.first);
            if (pool != nullptr && pool->IsSpawned(transform)) {
                pools->Unload(transform);
                // Leaving here keeps a pooled object from also being reset and reparented below.
                return;
            }
        }
    }
    // Never handed out by a pool: reset all the same, parked with the pools.
    if (auto* reset = go->GetComponent<Flint::IResetPoolObj>())
        reset->ReUse();
    if (pools != nullptr)
        transform->SetParent(pools->GetTransform(), false);
}

void PoolEffects::DestroyInvisiablePool() {
    // Asks for the instance directly instead of through Pools, so tearing down without a manager
    // logs no error.
    if (auto* pools = Flint::OXPoolManager::Instance())
        pools->DestroyPool(HiddenPool);
}

platform::Routine PoolEffects::LoadUsedEffect() {
    // The co_return makes this a coroutine, which is what gives the caller a Routine to wait on.
    co_return;
}

}  // namespace Orvex::Data
