// Plays every visual effect of the battle by resource path from per-name pools of idle instances
// (first in first out; a name with none idle clones its template), at a place or under a parent,
// ended by a timer (duration above 0) or by DestroyEffect with its ending: a "disappear" clip of at
// least 1 s, particles running out, or at once. The always-loaded effects and the names registered
// for a battle get one idle instance each from LoadUsedEffect; no effect is handed out meanwhile.
//
// It also keeps the hidden pool: objects made in advance from PoolRes lists, parked under
// "invisiable" on the layer "Invisiable", handed out and taken back by name (monsters come from it).
// An object taken back gives up the effects still playing under it, so none comes back with it.
// Effect names may come from config rows: only plain resource paths are loaded, others are logged.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/maps/IEffectManager.h"
#include "framework/FlintSingleton.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Transform;
}

namespace Orvex::Data {

class EffectManager final : public Flint::FlintSingleton<EffectManager>, public IEffectManager {
public:
    static inline const platform::Vector3 HIDE_POS{10000, 0, 0};
    static constexpr const char* INVISIABLE_LAYER = "Invisiable";

    // Adds the manager to the battle flow's object and installs it as BattleServices' effects and
    // hidden pool.
    static EffectManager* AddTo(platform::GameObject& owner);
    // Registers the templates of the always-loaded effects that the client builds itself.
    static void RegisterSampleTemplates();

    std::vector<std::string> AllwaysLoadEffect{"Client/Monsters/monsterdie_effect",
                                               "Client/Monsters/bossdie_effect",
                                               "Client/Characters/PlayerAppear",
                                               "Client/Characters/recoverEffect",
                                               "Client/Monsters/hitEffectMonster2",
                                               "Client/Characters/stun",
                                               "Client/Characters/levelUp",
                                               "Client/Monsters/monsterAppearEffect",
                                               "Client/Monsters/Effect/portalDisappear",
                                               "Client/Monsters/Effect/Monster1000Disappear",
                                               "Client/Monsters/Effect/monsterHunterAppear",
                                               "Client/Monsters/Effect/monsterHunterDisAppear"};

    platform::GameObject* PlayEffectAtPos(const std::string& effect, platform::Transform* pos,
                                          float duration, float scale = 1, bool useScale = true);
    platform::GameObject* PlayEffectAtPos(const std::string& effect, platform::Transform* pos,
                                          float duration, const platform::Vector3& offset,
                                          float scale);
    platform::GameObject* PlayEffectAtPos(const std::string& effect,
                                          const platform::Vector3& position,
                                          const platform::Quaternion& rotation, float duration,
                                          float scale = 1);
    platform::GameObject* PlayEffectAtParent(const std::string& effect, platform::Transform* parent,
                                             float duration, const platform::Vector3& offset = {},
                                             float scale = 1);
    // An instance out of the name's pool; null while preloading or when the resource is missing.
    platform::GameObject* GetOrCreateEffect(const std::string& effect);
    // Sets (not multiplies) the scale of the effect and of every particle system below it.
    static void ScalerEffect(platform::GameObject* go, float scale);
    // Ends an effect played without a duration, with its ending; nothing for any other.
    void DestroyEffect(platform::GameObject* effect);
    void DestroyEffectImmediate(platform::GameObject* effect);
    void AddToPreload(const std::string& effectName);
    platform::Routine LoadUsedEffect() override;
    void ReuseAllEffect();
    void DestroyAllEffect();

    platform::Routine CreateInvisiablePool(std::vector<Flint::PoolRes> resLst,
                                           std::function<void(float)> onProgress) override;
    platform::GameObject* LoadFromInvisiablePool(const std::string& assetName,
                                                 const std::string& layer) override;
    void UnloadToInvisiable(platform::GameObject* go) override;
    void DestroyInvisiablePool() override;

    // The idle instances of a name (empty when unknown).
    std::vector<platform::GameObject*> Idle(const std::string& effect) const;
    std::size_t UsingCount() const { return _usingEffect.size(); }
    // Every effect shown now, with its name.
    // In the order they were played: the list itself is kept by address, which follows the heap.
    template <class F>
    void ForEachUsing(F&& visit) const {
        for (const UsingEntry* entry : UsingInPlayOrder()) {
            if (auto* go = entry->first.Get())
                visit(*go, entry->second->first);
        }
    }
    // How many effects of the name are shown now.
    std::size_t UsingCount(const std::string& effect) const;
    bool IsPreLoading() const { return _isPreLoading; }
    bool IsWithoutControl(const platform::GameObject* effect) const;
    std::vector<platform::GameObject*> IdleInvisiables(const std::string& name) const;
    std::vector<platform::GameObject*> UsedInvisiables(const std::string& name) const;
    platform::GameObject* InvisiableHolder() const { return _invisiableHolder.Get(); }
    // Clones made since start-up (effects and the hidden pool), for warm-pool checks.
    std::size_t CloneCount() const { return _clones; }

private:
    using Pool = std::deque<platform::WeakRef<platform::GameObject>>;
    // An effect's idle instances, and whether any of its clones carries an animator: a play of one
    // that carries none does not search the instance for it.
    struct EffectPool : Pool {
        bool animates = false;
    };

    platform::GameObject* Clone(const std::string& effect, platform::GameObject* parent);
    // Shows the instance, scaled as ScalerEffect does when `scale` is given; one with a duration
    // goes back to its pool once it has passed.
    void Play(platform::GameObject* effectGo, float duration, bool mayAnimate, const float* scale);
    // GetOrCreateEffect, and whether the instance may carry an animator.
    std::pair<platform::GameObject*, bool> Take(const std::string& effect);
    static void NoteClone(EffectPool& pool, const platform::GameObject& clone);
    static void EndPlay(void* manager, long long effectId);
    platform::Routine DestroyNaturally(platform::GameObject* effect);
    // Takes the effects in use under `go` away from it: endless ones back to their pools now,
    // timed and ending ones hidden under the manager until their end returns them.
    void ReleaseEffectsUnder(platform::GameObject* go);
    // An effect of particles alone that goes idle under the manager (`mayPark`) stays active with
    // its particles paused; any other is deactivated (an animated one keeps its object active, its
    // particle objects deactivated, parked at HIDE_POS).
    void Hide(platform::GameObject* effect, bool manageList = true, bool mayPark = true);
    void Park(platform::GameObject* go, platform::Transform* under);
    void AddToPool(const std::string& assetName, const platform::GameObject& asset, int initCount);
    void ReturnToVisablePool(platform::GameObject* go);
    platform::GameObject* GetOrCreateVisiableGo(const std::string& effect);
    template <class Map>
    static std::vector<platform::GameObject*> Live(const Map& pools, const std::string& name);
    // Logged and false for a name that is no plain resource path.
    static bool IsPlainPath(const std::string& effect);

    using Pools = std::map<std::string, EffectPool>;
    Pools _LoadedEffect;
    // The pool the last play took from: plays come in runs of one name, and a look-up in the map
    // compares long names sharing their folders.
    Pools::value_type* _lastPool = nullptr;
    // Each effect shown, with its pool (an entry of _LoadedEffect, which keeps its entries), sorted
    // by address as a map would be but without a node per play.
    struct UsingEntry {
        platform::WeakRef<platform::GameObject> first;
        Pools::value_type* second = nullptr;
        std::uint64_t played = 0;
    };
    using Using = std::pair<const platform::GameObject*, UsingEntry>;
    std::vector<const UsingEntry*> UsingInPlayOrder() const;
    std::uint64_t _plays = 0;
    std::vector<Using>::iterator FindUsing(const platform::GameObject* effect);
    std::vector<Using> _usingEffect;
    bool _isPreLoading = false;
    std::vector<platform::WeakRef<platform::GameObject>> _effectWithoutControl;
    // Effects without a duration whose ending runs.
    std::vector<platform::WeakRef<platform::GameObject>> _ending;
    platform::WeakRef<platform::GameObject> _invisiableHolder;
    std::map<std::string, Pool> _LoadedInvisiables;
    std::map<std::string, Pool> _UseingInvisiablesGos;
    std::size_t _clones = 0;
};

}  // namespace Orvex::Data
