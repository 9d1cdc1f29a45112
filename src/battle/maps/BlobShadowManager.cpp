/*
 * Hands shadow projectors out to transforms and keeps them moving with those targets. Both public
 * request methods end in Request, which finds or acquires a projector and records the pair in
 * UsedProj; ReturnShadow and Follow take pairs out again through GiveBack. The pairs hold weak
 * references, so a destroyed target or projector reads as null instead of dangling. AddTo builds
 * the objects, but Instance() answers only once Start has run, and the camera pass registered
 * there drives Follow.
 */
#include "battle/maps/BlobShadowManager.h"

#include <exception>
#include <string>

#include "battle/actors/BattleServices.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "framework/FlintLog.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

using platform::GameObject;
using platform::Transform;

// The value is stored even when the object has no Projector component, so IsVisible answers with
// the last request either way; size and opacity work alike.
void BlobShadowProjector::SetVisible(bool visible) {
    _visible = visible;
    if (auto* projector = GetComponent<platform::Projector>())
        projector->SetEnabled(visible);
}

void BlobShadowProjector::SetShadowSize(float size) {
    _size = size;
    if (auto* projector = GetComponent<platform::Projector>())
        projector->SetOrthographicSize(size);
}

void BlobShadowProjector::SetOpacity(float opacity) {
    _opacity = opacity;
    // Needs the projector and its material, since opacity is a shader parameter here and not a
    // property of the projector.
    auto* projector = GetComponent<platform::Projector>();
    if (projector != nullptr && projector->material() != nullptr)
        projector->material()->SetFloat("_Opacity", opacity);
}

namespace {

// The setters look up the Projector on their own object, so both components have to sit on the
// same one.
BlobShadowProjector* MakeProjector(const char* name, GameObject* parent) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<platform::Projector>();
    return go->AddComponent<BlobShadowProjector>();
}

}  // namespace

BlobShadowManager* BlobShadowManager::AddTo(GameObject& host) {
    auto* manager = host.AddComponent<BlobShadowManager>();
    auto* cacheObject = GameObject::Create("ProjectorCache", &host);
    // The first projector is there before the cache, which takes it as its first idle one.
    auto* templ = MakeProjector("BlobProjector", cacheObject);
    auto* cache = cacheObject->AddComponent<Flint::LocalPrefabCache>();
    cache->SpawnNewWhenCacheEmpty = true;
    cache->Preload(templ->GetGameObject(), 7);
    manager->_projectorCache = cache;
    manager->_mainShadowCast = MakeProjector("MainShadowCast", &host);
    manager->_mainShadowCastStory = MakeProjector("MainShadowCastStory", &host);
    // Both main projectors stay inactive until Request hands them to a target.
    manager->_mainShadowCast->GetGameObject()->SetActive(false);
    manager->_mainShadowCastStory->GetGameObject()->SetActive(false);
    return manager;
}

void BlobShadowManager::Start() {
    _instance = this;
    // The static initialiser registers the pass once per process, however many managers start
    // later. The callback captures no manager and asks Instance() on each run, so it follows
    // whichever one is current and does nothing while there is none.
    static const bool following = (platform::EnginePasses::Add(platform::EnginePass::Camera, 0,
                                                               [] {
                                                                   if (auto* m = Instance())
                                                                       m->Follow();
                                                               }),
                                   true);
    (void)following;
}

void BlobShadowManager::OnDestroy() {
    // Another manager may have started and taken over _instance before this one goes; only the
    // current one may clear it.
    if (_instance.Get() == this)
        _instance.Reset();
}

BlobShadowProjector* BlobShadowManager::ProjectorOf(const Transform* target) const {
    for (const auto& [t, projector] : UsedProj) {
        // The null test matters because an entry whose target was destroyed also reads as null,
        // and a null argument would otherwise match it.
        if (t.Get() == target && target != nullptr)
            return projector.Get();
    }
    return nullptr;
}

void BlobShadowManager::RequestShadow(Transform* target, bool isMain, float size,
                                      float shadowOpacity) {
    Request(target, isMain ? _mainShadowCast.Get() : nullptr, size, shadowOpacity);
}

void BlobShadowManager::RequestShadowStory(Transform* target, bool isMain, float size,
                                           float shadowOpacity) {
    Request(target, isMain ? _mainShadowCastStory.Get() : nullptr, size, shadowOpacity);
}

void BlobShadowManager::Request(Transform* target, BlobShadowProjector* main, float size,
                                float shadowOpacity) {
    if (target == nullptr)
        return;
    auto* projector = ProjectorOf(target);
    // A target that already holds a projector keeps it, whatever `main` says now; only size,
    // opacity and visibility are refreshed. This keeps each target to one entry in UsedProj.
    if (projector == nullptr) {
        // A null `main` means an ordinary actor, or a main projector that no longer exists; both
        // fall through to the cache.
        if (main != nullptr) {
            projector = main;
        } else if (auto* cache = _projectorCache.Get()) {
            projector = cache->Load<BlobShadowProjector>();
        }
        // With neither a main projector nor a cached one, the request ends before anything is
        // recorded, so the target simply has no shadow.
        if (projector == nullptr)
            return;
        // A main projector was left inactive by AddTo or GiveBack and must be switched on again.
        projector->GetGameObject()->SetActive(true);
        UsedProj.emplace_back(target, projector);
    }
    projector->SetVisible(true);
    projector->SetShadowSize(size);
    projector->SetOpacity(shadowOpacity);
}

void BlobShadowManager::VisibleShadow(Transform* target, bool isVisible) {
    try {
        // Switches the whole object while the pair stays in UsedProj, so a hidden shadow keeps its
        // projector and still follows its target.
        if (auto* projector = ProjectorOf(target))
            projector->GetGameObject()->SetActive(isVisible);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("VisibleShadow:") + e.what());
    }
}

void BlobShadowManager::GiveBack(BlobShadowProjector* projector) {
    if (projector == nullptr)
        return;
    // The main projectors are only switched off, never unloaded into the cache, where a later Load
    // could hand one to an ordinary actor.
    if (projector == _mainShadowCast.Get() || projector == _mainShadowCastStory.Get()) {
        projector->GetGameObject()->SetActive(false);
    } else if (auto* cache = _projectorCache.Get()) {
        cache->Unload(projector->GetGameObject(), GetTransform());
    }
}

void BlobShadowManager::ReturnShadow(Transform* target) {
    if (target == nullptr)
        return;
    for (auto it = UsedProj.begin(); it != UsedProj.end(); ++it) {
        if (it->first.Get() != target)
            continue;
        GiveBack(it->second.Get());
        // Erasing invalidates the iterator, so the loop has to end here; a target has one entry at
        // most, so nothing is left to find.
        UsedProj.erase(it);
        return;
    }
}

float BlobShadowManager::MonsterShadowSize(const GameObject& monster) {
    auto* skin = monster.GetComponentInChildren<platform::SkinnedMeshRenderer>();
    // A mesh 3 units wide gives 0.8 * 3 = 2.4; without a skinned mesh the size is 2, the same as a
    // hero's.
    return skin != nullptr ? 0.8f * skin->bounds().size().x : 2.0f;
}

// Safe to repeat for actors that still have a shadow, because Request reuses their entry. The
// hero's shadow is the darkest at 0.7, then monsters at 0.5 and companions at 0.4.
void BlobShadowManager::RequestShadowForAllPlayer() {
    if (auto* player = BattleServices::Flow().ControllPlayer()) {
        RequestShadow(player->GetTransform(), true, 2, 0.7f);
        for (const auto& support : player->Supports()) {
            if (auto* companion = support.Get())
                RequestShadow(companion->GetTransform(), false, 2, 0.4f);
        }
    }
    if (auto* monsters = MonsterManager::Instance()) {
        for (auto* monster : monsters->CurrentMonsters()) {
            if (monster != nullptr)
                RequestShadow(monster->GetTransform(), false,
                              MonsterShadowSize(*monster->GetGameObject()), 0.5f);
        }
    }
}

void BlobShadowManager::Follow() {
    // Runs from the back so that erasing does not disturb entries still to come: with three
    // entries, erasing index 1 moves the old index 2 down, and that one has been handled already.
    // Testing before the decrement also keeps the unsigned index from wrapping on an empty list.
    for (std::size_t i = UsedProj.size(); i-- > 0;) {
        auto* target = UsedProj[i].first.Get();
        auto* projector = UsedProj[i].second.Get();
        if (target == nullptr) {
            GiveBack(projector);
            UsedProj.erase(UsedProj.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (projector == nullptr)
            continue;
        // A shadow under a fighter that stands still is not placed again: the write would unplace
        // the shadow's transform for the same bits.
        platform::Transform* shadow = projector->GetTransform();
        const platform::Vector3 at = target->Position();
        const platform::Vector3 now = shadow->Position();
        if (at.x != now.x || at.y != now.y || at.z != now.z)
            shadow->SetPosition(at);
    }
}

}  // namespace Orvex::Data
