/*
 * Dresses a hero model from a user summary: a body, then a weapon, wing and hat hung on the body's
 * bones. The public calls first copy the summary into _currentData, and the skin methods read only
 * that copy. _useModel and _useWeapon remember the loaded paths, so an unchanged body or weapon is
 * not rebuilt, while wing and hat are rebuilt each time. A body may come from the object pool and
 * is given back, whereas the other parts are instantiated and destroyed. For that reason parts are
 * detached before a body leaves.
 */
#include "battle/team/MakePlayer.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "Configs/Show.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/vCollectableMelee.h"
#include "battle/team/PlayerView.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/ShowTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeaponTrail.h"

namespace Orvex::Data {

namespace {

using platform::GameObject;
using platform::Transform;

constexpr std::uint32_t Female = 1;

// The lit-look materials by path, shared by every builder; dropped at the engine's reset.
std::map<std::string, std::shared_ptr<platform::Material>>& BrdfMat() {
    static std::map<std::string, std::shared_ptr<platform::Material>> cache;
    // The static initializer registers the reset hook once, on the first call. The hook empties
    // the map but leaves it in place, so references to the map itself stay valid.
    static const bool hooked = [] {
        platform::Engine::Instance().AddResetHook([] { BrdfMat().clear(); });
        return true;
    }();
    (void)hooked;
    return cache;
}

// Null means either that the table is not loaded or that it has no such row; callers treat both
// alike.
const Config::OneShowConfig* ShowRow(std::uint32_t id) {
    const auto table = Config::ShowTable::Instance();
    return table ? table->GetShowConfig(id) : nullptr;
}

std::string NoShowRow(std::uint32_t id) {
    return "fashion " + std::to_string(id) + " has no Show row";
}

// A body model: from the object pool when there is one, else a copy of the resource; null when
// the resource is missing.
GameObject* TakeBody(const std::string& path) {
    if (auto* pool = Flint::OXPoolManager::Instance()) {
        // A pool that throws is treated like a missing resource, so callers have just the null
        // case to handle.
        try {
            auto* instance = pool->Load(path, false);
            return instance != nullptr ? instance->GetGameObject() : nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    auto prefab = platform::Resources::Load<platform::Prefab>(path);
    return prefab ? prefab->Instantiate() : nullptr;
}

void GiveBackBody(GameObject* body) {
    if (body == nullptr)
        return;
    if (auto* pool = Flint::OXPoolManager::Instance())
        pool->Unload(body->GetTransform());
    else
        GameObject::Destroy(body);
}

// The reference is cleared even when the object is already gone, so this can be called on an empty
// part.
void DestroyPart(platform::WeakRef<GameObject>& part) {
    if (auto* object = part.Get())
        GameObject::Destroy(object);
    part.Reset();
}

// Only the parent link is cut. The reference stays, which lets skinBody and HoldWeapon hang the
// same object on a bone again.
void Detach(const platform::WeakRef<GameObject>& part) {
    if (auto* object = part.Get())
        object->GetTransform()->SetParent(nullptr, true);
}

std::string Lower(std::string text) {
    // The characters go through unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

platform::MeshRenderer* WeaponMesh(GameObject* weapon) {
    if (weapon == nullptr)
        return nullptr;
    auto* melee = weapon->GetComponent<vCollectableMelee>();
    return melee != nullptr ? melee->MainMeshRender() : nullptr;
}

}  // namespace

MakePlayer::MakePlayer() = default;

// A copy takes over only the holder setting. It starts without summary, parts or remembered paths,
// so it has to be dressed itself and never shares the other builder's objects.
MakePlayer::MakePlayer(const MakePlayer& other) : Flint::FlintBehaviour(other) {
    ViewHolder.CopyFrom(other.ViewHolder, other.GetGameObject());
}

MakePlayer::~MakePlayer() = default;

Transform* MakePlayer::Holder() const {
    auto* holder = ViewHolder.Get(GetGameObject());
    return holder != nullptr ? holder : GetTransform();
}

// A null bone is allowed and means the holder, which itself falls back to the builder's own
// transform.
void MakePlayer::Attach(GameObject* part, Transform* bone) const {
    Flint::FlintExtensions::setParent(part, bone != nullptr ? bone : Holder(), 1);
}

SimpleUserData& MakePlayer::Keep(const SimpleUserData& summary) {
    if (!_currentData)
        _currentData = std::make_unique<SimpleUserData>();
    // The summary passed in may be the kept one itself, in which case there is nothing to copy.
    // Otherwise the whole summary is replaced, even when the caller goes on to rebuild a single
    // part.
    if (_currentData.get() != &summary)
        *_currentData = summary;
    return *_currentData;
}

void MakePlayer::InitSkin(SimpleUserData& summary, const platform::Vector3& haloOffset) {
    Keep(summary);
    _haloOffset = haloOffset;
    // The body comes first because the other parts look up their bones on it. Without a body the
    // weapon goes to the holder, while wing and hat are skipped.
    skinBody();
    skinWeapon();
    SkinWing();
    SkinHat();
    // skinWeapon may have filled in an empty model name, so the result is handed back to the
    // caller.
    summary.set_artifactmodel(_currentData->artifactmodel());
}

void MakePlayer::ChangeBody(SimpleUserData& summary) {
    Keep(summary);
    skinBody();
}

void MakePlayer::ChangeWeapon(SimpleUserData& summary) {
    Keep(summary);
    skinWeapon();
    summary.set_artifactmodel(_currentData->artifactmodel());
}

void MakePlayer::ChangeWing(SimpleUserData& summary) {
    Keep(summary);
    SkinWing();
}

void MakePlayer::ChangeHat(SimpleUserData& summary) {
    Keep(summary);
    SkinHat();
}

void MakePlayer::ChangeHalo(SimpleUserData& summary) {
    Keep(summary);
}

void MakePlayer::InitByOtherView(PlayerView* view, GameObject* weapon, GameObject* wing) {
    _currentView = view;
    _currentWeapon = weapon;
    _currentWing = wing;
}

// --- the parts --------------------------------------------------------------------------------

void MakePlayer::skinBody() {
    const SimpleUserData& summary = *_currentData;
    const bool female = summary.gender() == Female;
    std::string path;
    // A fashion row with ani "a" gives "a_girl" or "a_boy" under Show_Dir. With no fashion, or no
    // row for it, the path stays empty and the default body below is used.
    if (summary.fashion4() != 0) {
        if (const auto* row = ShowRow(summary.fashion4()))
            path = std::string(Show_Dir) + row->ani() + (female ? "_girl" : "_boy");
    }
    if (path.empty())
        path = std::string(Player_Dir) + "PlayerModel_LV3" + (female ? "_Girl" : "");
    // The path alone is not enough: when the body is gone, the same path has to be loaded again.
    if (path == _useModel && CurrentView() != nullptr)
        return;
    // The new body is taken first, so a missing one leaves the model as it was.
    GameObject* body = TakeBody(path);
    auto* view = body != nullptr ? body->GetComponent<PlayerView>() : nullptr;
    if (view == nullptr) {
        Flint::FlintLog::LogError("hero body model missing: " + path);
        GiveBackBody(body);
        return;
    }
    // Recorded only after the body was found, so a failed load is tried again on the next call.
    _useModel = path;
    // A body back from its pool still plays the state its last hero left it in (a death or a
    // victory, which never return to the run): it starts over as a new one would.
    if (auto* animator = body->GetComponent<platform::Animator>())
        animator->Rebind();
    // The old body goes back without its parts, which would otherwise leave with it. They stay
    // referenced and are hung on the new body's bones below.
    if (auto* old = CurrentView()) {
        for (const auto* part : {&_currentWeapon, &_currentWing, &_currentHat, &_currentHalo})
            Detach(*part);
        GiveBackBody(old->GetGameObject());
    }
    _currentView = view;
    // Each body gets its own copy of the material, so a later change to it does not reach the
    // NormalMat that was copied. This also replaces a look that a pooled body may have kept.
    if (auto* renderer = view->BodyRenderer(); renderer != nullptr && view->NormalMat)
        renderer->SetSharedMaterial(platform::Material::Instantiate(*view->NormalMat));
    Attach(body, Holder());
    if (auto* weapon = WeaponGo())
        Attach(weapon, view->Get(view->WeaponRootBone));
    if (auto* wing = CurrentWing())
        Attach(wing, view->Get(view->WingRootBone));
    if (auto* hat = CurrentHat())
        Attach(hat, view->Get(view->HatRootBone));
    if (auto* halo = _currentHalo.Get())
        Attach(halo, body->GetTransform());
}

void MakePlayer::skinWeapon() {
    SimpleUserData& summary = *_currentData;
    // An empty name is derived from the artifact, with "Weapon1" for artifact 0. It is stored in
    // the kept summary, where InitSkin, ChangeWeapon and BeGhost read it.
    if (summary.artifactmodel().empty()) {
        const std::uint32_t artifact = summary.dbsimpledata().artifact();
        if (artifact == 0) {
            summary.set_artifactmodel("Weapon1");
        } else {
            try {
                const auto table = Config::TowerLoadedTable::Of<Config::ArtifactTable>();
                summary.set_artifactmodel(
                    Config::ArtifactTable::GetModuleName(table->GetOneArtifactConfig(artifact)));
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what());
                // When the artifact cannot be resolved, the weapon in hand stays as it is.
                return;
            }
        }
    }
    std::string path = std::string(Weapon_Dir) + summary.artifactmodel();
    // A fashion weapon takes precedence over the artifact's model. If its row is missing, the
    // error is logged and the artifact path is still used.
    if (summary.fashion2() != 0) {
        if (const auto* row = ShowRow(summary.fashion2()))
            path = std::string(Show_Dir) + row->ani();
        else
            Flint::FlintLog::LogError("skinWeapon Err:" + NoShowRow(summary.fashion2()));
    }
    if (path == _useWeapon)
        return;
    // The new model is loaded before the old weapon is destroyed, so a missing one changes
    // nothing. _useWeapon also keeps its old value, and the next call tries again.
    auto prefab = platform::Resources::Load<platform::Prefab>(path);
    if (!prefab) {
        Flint::FlintLog::LogError("hero weapon model missing: " + path);
        return;
    }
    _useWeapon = path;
    DestroyPart(_currentWeapon);
    GameObject* weapon = prefab->Instantiate();
    auto* view = CurrentView();
    // Without a body the weapon waits on the holder; the next successful skinBody moves it to the
    // weapon bone.
    Attach(weapon, view != nullptr ? view->Get(view->WeaponRootBone) : nullptr);
    _currentWeapon = weapon;
    // The trail belongs to the weapon just made and has to be looked up again with each one. If
    // the weapon has none, ActiveWeaponEffect does nothing.
    _xweaponTrail = weapon->GetComponentInChildren<platform::WeaponTrail>(true);
    if (auto* trail = _xweaponTrail.Get())
        trail->Init();
}

void MakePlayer::SkinWing() {
    SkinPart(_currentData->fashion3(), true, _currentWing, "SkinWing Err:");
}

void MakePlayer::SkinHat() {
    SkinPart(_currentData->fashion1(), false, _currentHat, "SkinHat Err:");
}

// Rebuilt on every call; the old part is gone before a failure, so a failed part stays away.
void MakePlayer::SkinPart(std::uint32_t fashion, bool wing, platform::WeakRef<GameObject>& part,
                          const char* errorHead) {
    try {
        // Fashion 0 means no part, and the old one is removed even when there is no body.
        if (fashion == 0) {
            DestroyPart(part);
            return;
        }
        auto* view = CurrentView();
        auto* bone =
            view == nullptr ? nullptr : view->Get(wing ? view->WingRootBone : view->HatRootBone);
        // With no bone to hang on, the method leaves before DestroyPart, so an existing part is
        // kept.
        if (bone == nullptr)
            return;
        DestroyPart(part);
        const auto* row = ShowRow(fashion);
        // Thrown only to reach the handler below, which logs the failure with the part's own
        // prefix; it does not leave this method.
        if (row == nullptr)
            throw std::runtime_error(NoShowRow(fashion));
        const std::string path = std::string(Show_Dir) + row->ani();
        auto prefab = platform::Resources::Load<platform::Prefab>(path);
        if (!prefab)
            throw std::runtime_error("no model " + path);
        GameObject* object = prefab->Instantiate();
        Attach(object, bone);
        part = object;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string(errorHead) + e.what());
    }
}

// --- weapon, layers, effects ------------------------------------------------------------------

void MakePlayer::DropWeapon() {
    // The weapon stays referenced after it is let go, so HoldWeapon can put the same object back
    // on the bone.
    Detach(_currentWeapon);
}

void MakePlayer::HoldWeapon() {
    auto* weapon = WeaponGo();
    auto* view = CurrentView();
    if (weapon != nullptr && view != nullptr)
        Attach(weapon, view->Get(view->WeaponRootBone));
}

void MakePlayer::SetViewLayer(std::string_view layer) {
    if (auto* view = CurrentView())
        Flint::FlintExtensions::SetAllChildLayer(view->GetTransform(), layer, true);
}

void MakePlayer::ChangeEffectScale(const platform::Vector3& scale) {
    for (auto* part : {WeaponGo(), CurrentWing(), CurrentHat()}) {
        if (part == nullptr)
            continue;
        // The scale is set, not multiplied, so repeated calls with the same value do not add up.
        for (auto* particles : part->GetComponentsInChildren<platform::ParticleSystem>(true))
            particles->GetTransform()->SetLocalScale(scale);
    }
}

void MakePlayer::ActiveWeaponEffect(bool active) {
    auto* trail = _xweaponTrail.Get();
    if (trail == nullptr)
        return;
    if (active)
        trail->Activate();
    else
        trail->Deactivate();
}

// --- looks ------------------------------------------------------------------------------------

void MakePlayer::BeBRDF() {
    auto* view = CurrentView();
    // The summary decides which material is used, so without one the look stays unchanged.
    if (view == nullptr || !_currentData)
        return;
    const bool female = _currentData->gender() == Female;
    std::string path;
    if (_currentData->fashion4() != 0) {
        if (const auto* row = ShowRow(_currentData->fashion4()))
            path = std::string(Mat_Dir) + row->ani() + (female ? "_girl_ui" : "_boy_ui");
    }
    if (path.empty())
        path = std::string(Mat_Dir) + (female ? "nvzhu_ui" : "nanzhu_ui");
    auto& cached = BrdfMat()[path];
    // A cached entry can exist and no longer be loaded, so both are checked. A failed load leaves
    // an empty entry, which is tried again next time.
    if (!cached || !cached->IsLoaded())
        cached = platform::Material::Load(path);
    auto* renderer = view->BodyRenderer();
    // The renderer gets a copy, because the cached material is shared by all builders.
    if (cached && renderer != nullptr)
        renderer->SetSharedMaterial(platform::Material::Instantiate(*cached));
}

void MakePlayer::BeXray() {
    // The shader is looked up before anything is touched, so a missing one leaves the whole hero
    // as it was rather than partly changed.
    auto shader = platform::Shader::Find(XRayShader);
    if (!shader) {
        Flint::FlintLog::LogError(std::string("shader missing: ") + XRayShader);
        return;
    }
    if (auto* view = CurrentView()) {
        if (auto* body = view->BodyRenderer())
            body->material()->SetShader(shader);
    }
    if (auto* mesh = WeaponMesh(WeaponGo()))
        mesh->material()->SetShader(shader);
    if (auto* hat = CurrentHat()) {
        if (auto* mesh = hat->GetComponentInChildren<platform::MeshRenderer>(true))
            mesh->material()->SetShader(shader);
    }
}

void MakePlayer::BeGhost() {
    // Without a kept summary the male body material is used, and the weapon is skipped below
    // because its material name comes from the summary.
    const bool female = _currentData && _currentData->gender() == Female;
    if (auto* view = CurrentView()) {
        auto* body = view->BodyRenderer();
        auto ghost = platform::Material::Load(std::string(Mat_Dir) + (female ? "nvzhu" : "nanzhu") +
                                              "_lv3_body_ghost");
        if (body != nullptr && ghost)
            body->SetSharedMaterial(ghost);
    }
    if (auto* mesh = WeaponMesh(WeaponGo()); mesh != nullptr && _currentData) {
        // Material names are in lower case: the model "Weapon1" looks for "weapon1_ghost" under
        // Mat_Dir. If there is none, the weapon keeps its material.
        auto ghost = platform::Material::Load(std::string(Mat_Dir) +
                                              Lower(_currentData->artifactmodel()) + "_ghost");
        if (ghost)
            mesh->SetSharedMaterial(ghost);
    }
    // The wing gets no ghost material and is removed instead; a later SkinWing builds it again
    // from the summary.
    DestroyPart(_currentWing);
}

void MakePlayer::OnReuse() {
    if (auto* view = CurrentView()) {
        // The parts hang on the body: they go before it returns to its pool.
        for (auto* part : {&_currentWeapon, &_currentWing, &_currentHat, &_currentHalo})
            Detach(*part);
        GiveBackBody(view->GetGameObject());
    }
    _currentView.Reset();
    for (auto* part : {&_currentWeapon, &_currentWing, &_currentHat, &_currentHalo})
        DestroyPart(*part);
    _xweaponTrail.Reset();
    _currentData.reset();
    // The remembered paths must go along with the objects. If _useWeapon were kept, dressing the
    // next hero with the same weapon would return early and leave the hand empty.
    _useModel.clear();
    _useWeapon.clear();
}

}  // namespace Orvex::Data
