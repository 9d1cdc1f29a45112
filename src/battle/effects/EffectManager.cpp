/*
 * Lends pooled effect instances by resource path and takes them back when they end. Take moves an
 * instance from its path's idle list in _LoadedEffect to _usingEffect, a PlayEffect method places
 * it and Play shows it. With a positive duration EndPlay takes it back; otherwise it is noted in
 * _effectWithoutControl and stays out until a destroy, release or reuse method returns it.
 * AddToPreload names paths for LoadUsedEffect, and no effect is played while that runs. A second
 * pair of maps lends whole objects that wait under a holder far from the origin.
 */
#include "battle/effects/EffectManager.h"

#include <algorithm>
#include <exception>

#include "battle/actors/BattleServices.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/IResetPoolObj.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;

constexpr const char* DisappearClip = "disappear";

platform::Animator* AnimatorOf(const GameObject* go) {
    return go->GetComponentInChildren<platform::Animator>(true);
}

// Null when there is no animator, no controller or no such clip; DestroyNaturally then falls back
// to letting the particles run out.
const platform::AnimationClip* Disappear(const platform::Animator* animator) {
    if (animator == nullptr || !animator->runtimeAnimatorController())
        return nullptr;
    return animator->runtimeAnimatorController()->FindClip(DisappearClip);
}

// The layer is set object by object, so the whole tree has to be walked for a clone to change
// layer completely.
void SetLayerDeep(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (auto* child : go->GetTransform()->Children())
        SetLayerDeep(child->GetGameObject(), layer);
}

// The first live entry of a pool, dropping destroyed ones; null when none is left to take.
GameObject* TakeFirst(std::deque<platform::WeakRef<GameObject>>& pool, bool& destroyed) {
    destroyed = false;
    if (pool.empty())
        return nullptr;
    GameObject* first = pool.front().Get();
    pool.pop_front();
    // Lets the caller tell two kinds of null apart: true means an entry was there but its object
    // is gone, false means the pool was empty. Just the front entry is taken per call.
    destroyed = first == nullptr;
    return first;
}

// Each particle system on `go` and below, inactive ones too, in GetComponentsInChildren's order,
// without building its list (a pooled play scales every one). An object's first component is its
// transform.
template <class Visit>
void ForEachParticleSystem(const GameObject& go, const Visit& visit) {
    for (int i = 1, n = go.ComponentCount(); i < n; ++i) {
        if (auto* particles =
                platform::ComponentCast<platform::ParticleSystem>(go.GetComponentAt(i)))
            visit(*particles);
    }
    for (const auto* child : go.GetTransform()->Children())
        ForEachParticleSystem(*child->GetGameObject(), visit);
}

// Whether the effect is particles and nothing else: every object below it, itself included, holds
// only its transform and particle systems, none of them paused. Such an effect, idle, is read by
// nothing but its particles (it is drawn only while handed out), so it may wait active.
bool ParticlesOnly(const GameObject& go) {
    // A system that is already paused rules parking out, because Play restarts the paused systems
    // of a parked effect and could not tell this one from those Hide paused.
    for (int i = 1, n = go.ComponentCount(); i < n; ++i) {
        const auto* particles =
            platform::ComponentCast<platform::ParticleSystem>(go.GetComponentAt(i));
        if (particles == nullptr || particles->isPaused())
            return false;
    }
    for (const auto* child : go.GetTransform()->Children()) {
        if (!ParticlesOnly(*child->GetGameObject()))
            return false;
    }
    return true;
}

}  // namespace

// Adds the manager to the owner and routes the battle's effect services to it. The callbacks
// capture the raw manager pointer, so they may be called only while the component lives.
EffectManager* EffectManager::AddTo(GameObject& owner) {
    auto* manager = owner.AddComponent<EffectManager>();
    BattleServices::InstallEffectManager(manager);
    BattleServices::InstallEffects(
        {[manager](const std::string& name) { manager->AddToPreload(name); },
         [manager](const std::string& effect, platform::Transform* parent, float duration,
                   const platform::Vector3& offset, float scale) {
             return manager->PlayEffectAtParent(effect, parent, duration, offset, scale);
         },
         [manager](const std::string& effect, platform::Transform* pos, float duration, float scale,
                   bool useScale) {
             return manager->PlayEffectAtPos(effect, pos, duration, scale, useScale);
         },
         [manager](GameObject* effect) { manager->DestroyEffect(effect); },
         [manager](GameObject* effect) { manager->DestroyEffectImmediate(effect); },
         [manager](const std::string& effect, platform::Transform* pos, float duration,
                   const platform::Vector3& offset, float scale) {
             return manager->PlayEffectAtPos(effect, pos, duration, offset, scale);
         },
         [manager](const std::string& effect, const platform::Vector3& position,
                   const platform::Quaternion& rotation, float duration, float scale) {
             return manager->PlayEffectAtPos(effect, position, rotation, duration, scale);
         }});
    return manager;
}

bool EffectManager::IsPlainPath(const std::string& effect) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = effect.find('/', start);
        // For "fx/hit" the first round checks "fx" (end 2) and the second "hit": there end is
        // npos, and substr cuts the huge length down to the rest. A trailing slash gives an empty
        // last segment, which is checked like the others.
        const auto segment = std::string_view(effect).substr(start, end - start);
        if (!platform::SafeName::IsPlainName(segment)) {
            Flint::FlintLog::LogError("effect " + effect + " is no plain resource path");
            return false;
        }
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// Throws when the prefab cannot be loaded or instantiated. Take and GetOrCreateVisiableGo catch
// this, log it and return null, so a bad resource does not reach the battle code as an exception.
GameObject* EffectManager::Clone(const std::string& effect, GameObject* parent) {
    auto templ = platform::Resources::Load<platform::Prefab>(effect);
    if (!templ)
        throw std::invalid_argument(platform::Resources::FailureText(effect));
    GameObject* clone = templ->Instantiate(parent);
    if (clone == nullptr)
        throw std::invalid_argument(platform::Resources::FailureText(effect));
    ++_clones;
    return clone;
}

void EffectManager::Park(GameObject* go, platform::Transform* under) {
    Flint::FlintExtensions::setParent(go, under, 1.0f);
}

// _usingEffect is ordered by object address, which says nothing about time, so the play numbers
// given out by Take restore the order. The pointers lead into that vector and hold only until the
// next insert or erase.
std::vector<const EffectManager::UsingEntry*> EffectManager::UsingInPlayOrder() const {
    std::vector<const UsingEntry*> order;
    order.reserve(_usingEffect.size());
    for (const auto& [key, entry] : _usingEffect)
        order.push_back(&entry);
    std::sort(order.begin(), order.end(),
              [](const UsingEntry* a, const UsingEntry* b) { return a->played < b->played; });
    return order;
}

// Binary search, which relies on _usingEffect staying sorted by object address. When the effect is
// absent this is the place to insert it, not end(), so callers must compare the key before they
// use the entry.
std::vector<EffectManager::Using>::iterator EffectManager::FindUsing(const GameObject* effect) {
    return std::lower_bound(_usingEffect.begin(), _usingEffect.end(), effect,
                            [](const Using& e, const GameObject* go) { return e.first < go; });
}

// Once one clone of a path has an animator, the flag stays set for the pool. Play relies on it to
// skip the animator search for pools where no clone had one.
void EffectManager::NoteClone(EffectPool& pool, const GameObject& clone) {
    pool.animates = pool.animates || AnimatorOf(&clone) != nullptr;
}

GameObject* EffectManager::GetOrCreateEffect(const std::string& effect) {
    return Take(effect).first;
}

// Returns the instance and whether it may hold an animator, or a null instance while preloading,
// for a refused path or when cloning fails. The instance is recorded as in use but not yet placed
// or shown; that is left to the caller and Play.
std::pair<GameObject*, bool> EffectManager::Take(const std::string& effect) {
    if (_isPreLoading)
        return {};
    // A pool that holds an instance is named by a path already checked when it was cloned: a
    // pooled play skips the check.
    Pools::value_type* pool = _lastPool;
    // Playing the same effect several times in a row skips the map search. The pointer leads to an
    // entry of _LoadedEffect, so whatever removes entries must reset it first, as DestroyAllEffect
    // does.
    if (pool == nullptr || pool->first != effect) {
        auto found = _LoadedEffect.find(effect);
        // A path that is new or has no idle instance will be cloned, so it is checked first; a
        // refused one leaves no entry in the map.
        if ((found == _LoadedEffect.end() || found->second.empty()) && !IsPlainPath(effect))
            return {};
        if (found == _LoadedEffect.end())
            found = _LoadedEffect.try_emplace(effect).first;
        pool = _lastPool = &*found;
    } else if (pool->second.empty() && !IsPlainPath(effect)) {
        return {};
    }
    auto& idle = pool->second;
    try {
        bool destroyed = false;
        GameObject* instance = TakeFirst(idle, destroyed);
        // The pooled object was destroyed from elsewhere while it lay idle. A new clone takes its
        // place, with a warning to tell this from a pool that has simply run out.
        if (destroyed) {
            instance = Clone(effect, nullptr);
            NoteClone(idle, *instance);
            Flint::FlintLog::LogWarning(
                platform::SafeFormat("effect {0} had Removed,now create a new one ", effect));
        } else if (instance == nullptr) {
            instance = Clone(effect, nullptr);
            NoteClone(idle, *instance);
        }
        auto at = FindUsing(instance);
        // An entry with this key can be left over from an object destroyed while in use, if a new
        // clone lands at the same address. It is overwritten, so that the keys stay unique and the
        // search exact.
        if (at != _usingEffect.end() && at->first == instance)
            at->second = {instance, pool, ++_plays};
        else
            _usingEffect.insert(at, {instance, {instance, pool, ++_plays}});
        return {instance, idle.animates};
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(effect + e.what());
        return {};
    }
}

// With useScale false the scale argument is ignored and the instance keeps the scale of its last
// play.
GameObject* EffectManager::PlayEffectAtPos(const std::string& effect, platform::Transform* pos,
                                           float duration, float scale, bool useScale) {
    if (effect.empty() || pos == nullptr)
        return nullptr;
    const auto [instance, mayAnimate] = Take(effect);
    if (instance == nullptr)
        return nullptr;
    // Placed before Play, which activates the effect or resumes its particles; the other way round
    // it would start at the spot of its last use.
    instance->GetTransform()->SetPositionAndRotation(pos->Position(), pos->Rotation());
    Play(instance, duration, mayAnimate, useScale ? &scale : nullptr);
    return instance;
}

GameObject* EffectManager::PlayEffectAtPos(const std::string& effect, platform::Transform* pos,
                                           float duration, const platform::Vector3& offset,
                                           float scale) {
    if (effect.empty() || pos == nullptr)
        return nullptr;
    const auto [instance, mayAnimate] = Take(effect);
    if (instance == nullptr)
        return nullptr;
    instance->GetTransform()->SetPositionAndRotation(pos->Position() + offset, pos->Rotation());
    // Scale 1 keeps whatever scale the instance has.
    Play(instance, duration, mayAnimate, scale != 1 ? &scale : nullptr);
    return instance;
}

// Takes a fixed position and rotation in place of a transform, and sets the scale even when it is
// 1, unlike the overload with an offset.
GameObject* EffectManager::PlayEffectAtPos(const std::string& effect,
                                           const platform::Vector3& position,
                                           const platform::Quaternion& rotation, float duration,
                                           float scale) {
    if (effect.empty())
        return nullptr;
    const auto [instance, mayAnimate] = Take(effect);
    if (instance == nullptr)
        return nullptr;
    instance->GetTransform()->SetPositionAndRotation(position, rotation);
    Play(instance, duration, mayAnimate, &scale);
    return instance;
}

GameObject* EffectManager::PlayEffectAtParent(const std::string& effect,
                                              platform::Transform* parent, float duration,
                                              const platform::Vector3& offset, float scale) {
    if (effect.empty())
        return nullptr;
    const auto [instance, mayAnimate] = Take(effect);
    if (instance == nullptr)
        return nullptr;
    Park(instance, parent);
    auto* transform = instance->GetTransform();
    // The offset is added to the local position the instance has after reparenting, so this must
    // follow Park. A local position of (0, 1, 0) with offset (0, 2, 0) ends at (0, 3, 0).
    transform->SetLocalPosition(transform->LocalPosition() + offset);
    Play(instance, duration, mayAnimate, &scale);
    return instance;
}

// Sets the scale on the root and on each particle system's own transform. The value replaces the
// old one instead of multiplying it: two calls with 2 leave 2, not 4.
void EffectManager::ScalerEffect(GameObject* go, float scale) {
    if (go == nullptr)
        return;
    const platform::Vector3 uniform{scale, scale, scale};
    ForEachParticleSystem(*go, [&uniform](platform::ParticleSystem& particles) {
        particles.GetTransform()->SetLocalScale(uniform);
    });
    go->GetTransform()->SetLocalScale(uniform);
}

// Shows an instance that Take handed out and arranges its end. A null scale leaves all scales
// alone. A parked effect needs its particles resumed, any other one is activated, and one walk
// over the particle systems serves both scaling and resuming.
void EffectManager::Play(GameObject* effectGo, float duration, bool mayAnimate,
                         const float* scale) {
    auto* animator = mayAnimate ? AnimatorOf(effectGo) : nullptr;
    // An idle effect still active was parked so by Hide (or is a fresh clone): its paused
    // particles go on where they stood, as a reactivation would let them.
    const bool parked = animator == nullptr && effectGo->ActiveSelf();
    // Refused as a routine of the manager would be: the instance stays out, not shown. A parked
    // effect's end is asked for at once: nothing of it wakes, so no call of its own comes first.
    // A delayed call, not a routine per play: same frame and order, no coroutine frame.
    const bool endsNow = parked && duration > 0;
    const bool refused =
        endsNow ? !StartDelayedCall(duration, &EffectManager::EndPlay, this, effectGo->InstanceId())
                : !CheckCanStartCoroutines();
    // With no scale to set and nothing to resume, the walk over the whole effect is skipped.
    if (scale != nullptr || (parked && !refused)) {
        const float k = scale != nullptr ? *scale : 1;
        const platform::Vector3 uniform{k, k, k};
        const bool resume = parked && !refused;
        ForEachParticleSystem(*effectGo, [&](platform::ParticleSystem& particles) {
            if (scale != nullptr)
                particles.GetTransform()->SetLocalScale(uniform);
            // The walk visits each system by itself, so Play is told not to include the children.
            if (resume && particles.isPaused())
                particles.Play(false);
        });
        if (scale != nullptr)
            effectGo->GetTransform()->SetLocalScale(uniform);
    }
    if (refused) {
        // A parked effect is still active, so it has to be switched off here to stay unseen. It
        // remains listed in _usingEffect.
        if (parked)
            effectGo->SetActive(false);
        return;
    }
    effectGo->SetActive(true);
    if (animator != nullptr)
        animator->SetEnabled(true);
    // No end is scheduled for a duration of 0 or less. The list entry is what later allows
    // DestroyEffect and DestroyEffectImmediate to act on it; for timed effects both do nothing.
    if (duration <= 0) {
        _effectWithoutControl.emplace_back(effectGo);
        return;
    }
    // The other timed effects get their end call only after SetActive, so that calls their own
    // components make on waking come first.
    if (!endsNow)
        StartDelayedCall(duration, &EffectManager::EndPlay, this, effectGo->InstanceId());
}

void EffectManager::EndPlay(void* manager, long long effectId) {
    // Ids are never reused: the id still names this very object while it lives.
    auto* go =
        static_cast<GameObject*>(platform::EngineObject::FindById(static_cast<int>(effectId)));
    if (go == nullptr)
        return;
    auto* self = static_cast<EffectManager*>(manager);
    // Reparented first, because Hide's choice between parking and deactivating can depend on
    // ActiveInHierarchy, which the old parent would influence.
    self->Park(go, self->GetTransform());
    self->Hide(go);
}

// Takes an effect out of view in one of three ways: one with an animator is reset, stopped and
// moved to HIDE_POS, a pure particle effect may wait active but paused, and the rest are
// deactivated. With manageList it also goes from _usingEffect back to its idle list.
// LoadUsedEffect and ReuseAllEffect pass false and fill the list themselves; in the latter an
// erase here would break the loop over _usingEffect.
void EffectManager::Hide(GameObject* effect, bool manageList, bool mayPark) {
    if (effect == nullptr)
        return;
    if (auto* animator = AnimatorOf(effect)) {
        animator->Rebind();
        animator->SetEnabled(false);
        effect->GetTransform()->SetPosition(HIDE_POS);
        for (auto* particles : effect->GetComponentsInChildren<platform::ParticleSystem>()) {
            if (particles->GetGameObject()->ActiveInHierarchy())
                particles->GetGameObject()->SetActive(false);
        }
    } else if (mayPark && effect->ActiveInHierarchy() && ParticlesOnly(*effect)) {
        // Parked active, its particles paused where they stand: the next play spares the
        // deactivation and reactivation that are most of its cost.
        ForEachParticleSystem(*effect,
                              [](platform::ParticleSystem& particles) { particles.Pause(false); });
    } else {
        effect->SetActive(false);
    }
    if (!manageList)
        return;
    auto using_ = FindUsing(effect);
    // An effect that is not listed as in use is not added, so hiding it twice cannot put it into
    // its pool twice.
    if (using_ == _usingEffect.end() || using_->first != effect)
        return;
    // The entry points at the pool it came from, so no search by name is needed. It is read before
    // the erase, which invalidates the iterator.
    using_->second.second->second.emplace_back(effect);
    _usingEffect.erase(using_);
}

// True just for effects played without an end. The destroy methods use it to leave timed effects
// to their own timer.
bool EffectManager::IsWithoutControl(const GameObject* effect) const {
    return std::any_of(_effectWithoutControl.begin(), _effectWithoutControl.end(),
                       [effect](const auto& e) { return e.Get() == effect; });
}

void EffectManager::DestroyEffect(GameObject* effect) {
    if (effect == nullptr || !IsWithoutControl(effect))
        return;
    // While the battle's object is taken down (the program's end) nothing fades any more.
    if (!CanStartCoroutines()) {
        DestroyEffectImmediate(effect);
        return;
    }
    StartCoroutine(DestroyNaturally(effect));
}

// Lets an effect fade before it goes back to its pool: by its disappear clip if it has one, else
// by stopping its particles and waiting for them. It is listed in _ending meanwhile, so that
// ReleaseEffectsUnder does not return it early.
platform::Routine EffectManager::DestroyNaturally(GameObject* effectGo) {
    platform::WeakRef<GameObject> effect = effectGo;
    _ending.emplace_back(effectGo);
    auto* animator = AnimatorOf(effectGo);
    if (const auto* clip = Disappear(animator)) {
        animator->Play(DisappearClip);
        // Waits at least one second: a clip of 0.4 waits 1, a clip of 2.5 waits 2.5.
        co_await platform::WaitForSeconds{std::max(1.0f, clip->length)};
    } else {
        std::vector<platform::WeakRef<platform::ParticleSystem>> systems;
        for (auto* p : effectGo->GetComponentsInChildren<platform::ParticleSystem>())
            systems.emplace_back(p);
        const bool meshes = !effectGo->GetComponentsInChildren<platform::MeshRenderer>().empty();
        // An effect with meshes, or without particles, has nothing to wait for here and is hidden
        // at once.
        if (!systems.empty() && !meshes) {
            for (auto& p : systems)
                p->Stop(false);
            const auto done = [&systems] {
                // A system destroyed during the wait counts as stopped, otherwise the loop below
                // would not end.
                return std::all_of(systems.begin(), systems.end(),
                                   [](const auto& p) { return !p || p->isStopped(); });
            };
            while (!done())
                co_await platform::NextFrame{};
        }
    }
    // The effect may have been destroyed during the waits, so it is reached through the weak
    // reference. Below, effectGo is only compared as an address and not dereferenced.
    if (auto* go = effect.Get()) {
        Hide(go);
        go->GetTransform()->SetParent(GetTransform(), false);
    }
    std::erase_if(_effectWithoutControl, [effectGo](const auto& e) { return e.Get() == effectGo; });
    std::erase_if(_ending, [effectGo](const auto& e) { return !e || e.Get() == effectGo; });
}

// Returns an untimed effect to its pool without a fade. DestroyEffect falls back on it when no
// coroutine can start.
void EffectManager::DestroyEffectImmediate(GameObject* effect) {
    if (effect == nullptr || !IsWithoutControl(effect))
        return;
    Hide(effect);
    effect->GetTransform()->SetParent(GetTransform(), false);
    std::erase_if(_effectWithoutControl, [effect](const auto& e) { return e.Get() == effect; });
}

void EffectManager::AddToPreload(const std::string& effectName) {
    if (effectName.empty() || _isPreLoading || _LoadedEffect.contains(effectName))
        return;
    // The empty pool is itself the request: LoadUsedEffect loads one instance for each path whose
    // idle list is empty.
    _LoadedEffect[effectName];
}

platform::Routine EffectManager::LoadUsedEffect() {
    _isPreLoading = true;
    for (const auto& name : AllwaysLoadEffect)
        _LoadedEffect[name];
    // The names are copied out first, so that no map iterator is held across the waits for
    // loading. With one pool filled and one empty, just the empty one is loaded.
    std::vector<std::string> empty;
    for (const auto& [name, idle] : _LoadedEffect) {
        if (idle.empty())
            empty.push_back(name);
    }
    for (const auto& name : empty) {
        if (!IsPlainPath(name))
            continue;
        auto request = platform::Resources::LoadAsync(name);
        while (!request->IsDone())
            co_await platform::NextFrame{};
        auto templ = request->Get<platform::Prefab>();
        GameObject* clone = templ ? templ->Instantiate(GetGameObject()) : nullptr;
        // A failed load is logged and skipped, and its pool stays empty; a later play then tries
        // to clone the effect itself.
        if (clone == nullptr) {
            Flint::FlintLog::LogError("no effect named:" + name);
            continue;
        }
        ++_clones;
        Park(clone, GetTransform());
        // The clone was not handed out by Take, so Hide leaves the lists alone and the clone is
        // added to its pool by hand below.
        Hide(clone, false);
        auto& pool = _LoadedEffect[name];
        NoteClone(pool, *clone);
        pool.emplace_back(clone);
    }
    _isPreLoading = false;
}

// Calls back the effects in use at once, keeping the instances for later plays. Objects destroyed
// meanwhile are dropped with the cleared list.
void EffectManager::ReuseAllEffect() {
    for (auto& [key, entry] : _usingEffect) {
        if (auto* go = entry.first.Get()) {
            // One left under an actor waits inactive: the actor's own searches see active objects.
            Hide(go, false, go->GetTransform()->Parent() == GetTransform());
            entry.second->second.emplace_back(go);
        }
    }
    _usingEffect.clear();
    _effectWithoutControl.clear();
    _ending.clear();
    // Ends fades still waiting in DestroyNaturally; one that went on could hide an instance
    // already handed out again.
    StopAllCoroutines();
}

void EffectManager::DestroyAllEffect() {
    // Brings the effects in use back into the idle lists first, so that the loop below reaches
    // them too, and drops the pool pointers held in _usingEffect before the map is cleared.
    ReuseAllEffect();
    for (auto& [name, idle] : _LoadedEffect) {
        for (auto& go : idle) {
            if (auto* object = go.Get())
                GameObject::Destroy(object);
        }
    }
    _lastPool = nullptr;
    _LoadedEffect.clear();
}

template <class Map>
std::vector<GameObject*> EffectManager::Live(const Map& pools, const std::string& name) {
    // One slot per pool entry, null where the object has been destroyed. The search uses find, so
    // asking for an unknown name gives an empty list and creates no pool.
    std::vector<GameObject*> live;
    if (auto found = pools.find(name); found != pools.end()) {
        for (const auto& go : found->second)
            live.push_back(go.Get());
    }
    return live;
}

std::vector<GameObject*> EffectManager::Idle(const std::string& effect) const {
    return Live(_LoadedEffect, effect);
}

// --- the hidden pool ---------------------------------------------------------------------------

platform::Routine EffectManager::CreateInvisiablePool(std::vector<Flint::PoolRes> resLst,
                                                      std::function<void(float)> onProgress) {
    // The holder is made once and found again by later calls; if it was destroyed, the weak
    // reference is empty and a new one is made.
    if (!_invisiableHolder) {
        auto* holder = GameObject::Create("invisiable", GetGameObject());
        holder->SetLayer(platform::LayerMask::NameToLayer(INVISIABLE_LAYER));
        holder->GetTransform()->SetLocalPosition({10000, 10, 0});
        _invisiableHolder = holder;
    }
    for (std::size_t i = 0; i < resLst.size(); ++i) {
        auto request = platform::Resources::LoadAsync(resLst[i].resName);
        while (!request->IsDone())
            co_await platform::NextFrame{};
        auto templ = request->Get<platform::Prefab>();
        // An entry that fails to load is skipped without a progress report: if the third of four
        // fails, the reports are 0.25, 0.5 and 1.
        if (!templ || templ->Root() == nullptr)
            continue;
        AddToPool(resLst[i].resName, *templ->Root(), resLst[i].maxLoadCount);
        if (onProgress)
            onProgress(static_cast<float>(i + 1) / static_cast<float>(resLst.size()));
    }
}

void EffectManager::AddToPool(const std::string& assetName, const GameObject& asset,
                              int initCount) {
    // The first call for a name decides the count; a later one adds nothing, even with a larger
    // initCount. GetOrCreateVisiableGo also creates the name's entry when it asks for it.
    if (_LoadedInvisiables.contains(assetName))
        return;
    auto& idle = _LoadedInvisiables[assetName];
    const int layer = platform::LayerMask::NameToLayer(INVISIABLE_LAYER);
    for (int i = 0; i < initCount; ++i) {
        GameObject* clone = Flint::FlintExtensions::Clone(&asset);
        ++_clones;
        SetLayerDeep(clone, layer);
        // Needs the holder, which CreateInvisiablePool makes before it calls this.
        Park(clone, _invisiableHolder->GetTransform());
        idle.emplace_back(clone);
    }
}

// Takes an idle object of that name or clones one under the holder, and records it as used. The
// object is not moved out of the holder here; that is up to the caller. Failures are logged and
// give null.
GameObject* EffectManager::GetOrCreateVisiableGo(const std::string& effect) {
    try {
        if (!IsPlainPath(effect))
            return nullptr;
        auto* holder = _invisiableHolder.Get();
        bool destroyed = false;
        GameObject* go = TakeFirst(_LoadedInvisiables[effect], destroyed);
        if (go == nullptr) {
            go = Clone(effect, holder);
            if (destroyed) {
                Flint::FlintLog::LogWarning(platform::SafeFormat(
                    "GetOrCreateVisiableGo :effect {0} had Removed,now create a new one ", effect));
            }
        }
        _UseingInvisiablesGos[effect].emplace_back(go);
        return go;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("GetOrCreateVisiableGo:" + effect + e.what());
        return nullptr;
    }
}

std::size_t EffectManager::UsingCount(const std::string& effect) const {
    // The entries carry no name of their own; it is read from the pool each one points at.
    return static_cast<std::size_t>(
        std::count_if(_usingEffect.begin(), _usingEffect.end(),
                      [&](const auto& e) { return e.second.second->first == effect; }));
}

GameObject* EffectManager::LoadFromInvisiablePool(const std::string& assetName,
                                                  const std::string& /*layer*/) {
    return GetOrCreateVisiableGo(assetName);
}

// The object does not tell which name it was lent under, so the used lists are searched for it.
// One that is in none of them changes nothing, so a second return cannot pool it twice.
void EffectManager::ReturnToVisablePool(GameObject* go) {
    for (auto& [name, used] : _UseingInvisiablesGos) {
        auto found = std::find_if(used.begin(), used.end(),
                                  [go](const auto& entry) { return entry.Get() == go; });
        if (found != used.end()) {
            used.erase(found);
            _LoadedInvisiables[name].emplace_back(go);
            return;
        }
    }
}

// Takes a lent object back: listed as idle, moved under the holder, then reset if it has an
// IResetPoolObj. An object that was not lent from here is still moved and reset but joins no pool.
void EffectManager::UnloadToInvisiable(GameObject* go) {
    if (go == nullptr)
        return;
    ReturnToVisablePool(go);
    if (auto* holder = _invisiableHolder.Get())
        Park(go, holder->GetTransform());
    if (auto* reset = go->GetComponent<Flint::IResetPoolObj>())
        reset->ReUse();
    // After ReUse, so the endings its skills and statuses started are known as such. An aura
    // played without an end (skill 5007 keeps no handle on it) would otherwise show again on the
    // next monster taken out of the pool, while its own pool lost the instance for good.
    ReleaseEffectsUnder(go);
}

// Frees the effects still attached to an object going back to its pool. They are collected first,
// because returning one can erase it from _usingEffect during the loop.
void EffectManager::ReleaseEffectsUnder(GameObject* go) {
    const auto* root = go->GetTransform();
    std::vector<GameObject*> under;
    for (const auto& [key, entry] : _usingEffect) {
        GameObject* effect = entry.first.Get();
        if (effect != nullptr && effect != go && effect->GetTransform()->IsChildOf(root))
            under.push_back(effect);
    }
    for (GameObject* effect : under) {
        const bool ending = std::any_of(_ending.begin(), _ending.end(),
                                        [effect](const auto& e) { return e.Get() == effect; });
        // An untimed effect that is not fading has nothing left to end it, so it goes back now. A
        // timed or fading one is just switched off and moved away, and stays listed as in use
        // until its own end comes.
        if (IsWithoutControl(effect) && !ending) {
            DestroyEffectImmediate(effect);
            continue;
        }
        // Its timer or ending returns it to its pool; handing it out before would let that end
        // hide the next user's effect.
        effect->SetActive(false);
        effect->GetTransform()->SetParent(GetTransform(), false);
    }
}

// Destroys the idle and the lent objects alike, so no lent object may be used afterwards. The
// holder stays, and the next CreateInvisiablePool uses it again.
void EffectManager::DestroyInvisiablePool() {
    for (auto* pools : {&_LoadedInvisiables, &_UseingInvisiablesGos}) {
        for (auto& [name, list] : *pools) {
            for (auto& go : list) {
                if (auto* object = go.Get())
                    GameObject::Destroy(object);
            }
        }
        pools->clear();
    }
}

std::vector<GameObject*> EffectManager::IdleInvisiables(const std::string& name) const {
    return Live(_LoadedInvisiables, name);
}

std::vector<GameObject*> EffectManager::UsedInvisiables(const std::string& name) const {
    return Live(_UseingInvisiablesGos, name);
}

}  // namespace Orvex::Data
