// The global menu group's 3D previews: the shared hero model, the preview light, boss and supporter
// models. The model's look comes from the character subsystem through the menu seams.
#include <memory>
#include <string>

#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/RecycleModelTexture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Light.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/MeshWidget.h"
#include "ui/menu/UIManager.h"

namespace Orvex::UI {

namespace {

// Resource paths handed to CreateModel. The two that end in a slash are prefixes: ShowSupportView
// and InitBossView append the name their seam returns, so a boss animation "Wolf" loads
// "Client/Monsters/Wolf".
constexpr const char* kHeroModel = "Client/Characters/PlayerUI";
constexpr const char* kSupportModels = "Client/Characters/Support/";
constexpr const char* kBossModels = "Client/Monsters/";
constexpr const char* kIdle = "Idle2";

// The model resource made into an object named `name` at the origin; none (logged) when it is missing.
platform::GameObject* CreateModel(const std::string& path, const std::string& name) {
    auto prefab = platform::Resources::Load<platform::Prefab>(path);
    // A missing resource is logged and returned as null, which callers must check before they
    // place or dress the model.
    if (!prefab) {
        Flint::FlintLog::LogError("preview model missing: " + path);
        return nullptr;
    }
    platform::GameObject* model = prefab->Instantiate();
    model->SetName(name);
    model->GetTransform()->SetLocalPosition({});
    model->GetTransform()->SetLocalEulerAngles({});
    return model;
}

// Local position and scale are reset after the parent is set, so the model takes its size from the
// holder alone, whatever parent it had before.
void PlaceUnder(platform::GameObject* model, platform::Transform* holder,
                const platform::Vector3& euler = {}) {
    platform::Transform* t = model->GetTransform();
    t->SetParent(holder, false);
    t->SetLocalPosition({});
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerAngles(euler);
}

// UILight shines only on the "UI" layer, so a model that skips this step gets no light from it.
void SetLayerUI(platform::GameObject* object) {
    Flint::FlintExtensions::SetAllChildLayer(object->GetTransform(), "UI", true);
}

// Runs on unscaled time so that the idle keeps moving while the game's time scale is zero. Null is
// accepted because the ModelView seam may give no view.
void PlayIdleUnscaled(platform::GameObject* view) {
    if (!view)
        return;
    if (auto* animator = view->GetComponent<platform::Animator>()) {
        animator->SetUpdateMode(platform::AnimatorUpdateMode::UnscaledTime);
        animator->Play(kIdle);
    }
}

}  // namespace

platform::GameObject* GlobalMenuUIGroupManager::NewHeroModel() {
    return CreateModel(kHeroModel, "Player");
}

platform::GameObject* GlobalMenuUIGroupManager::ShowPlayerView(
    platform::Transform* holder, const Data::SimpleUserData& summary) {
    // The reference is weak: if the shared model was destroyed along with the menu that held it,
    // it reads as empty here and a new one is made.
    if (!_playerView)
        _playerView = NewHeroModel();
    if (!_playerView)
        return nullptr;
    InitSkin(holder, summary, _playerView.Get());
    return _playerView.Get();
}

// Leaves _playerView alone, so HidePlayerView and the Change methods do not act on this model. The
// preview light does move to its holder, since InitSkin places the one shared light.
platform::GameObject* GlobalMenuUIGroupManager::ShowPlayerViewStandalone(
    platform::Transform* holder, const Data::SimpleUserData& summary) {
    platform::GameObject* model = NewHeroModel();
    if (model)
        InitSkin(holder, summary, model);
    return model;
}

// Dresses the model first, then places it, then scales its effects, and refreshes the holder's
// MeshWidget last of the model steps. A null holder or model leaves everything untouched, the
// light included.
void GlobalMenuUIGroupManager::InitSkin(platform::Transform* holder,
                                        const Data::SimpleUserData& summary,
                                        platform::GameObject* model) {
    if (!holder || !model)
        return;
    MenuSeams& seams = MenuSeams::Current();
    MenuSeams::Call("InitSkin", seams.InitSkin, *model, summary, HALO_OFFSET_UI);
    // Looked up after dressing, as the view belongs to the look just applied; its layer has to be
    // set again each time.
    platform::GameObject* view = MenuSeams::Call("ModelView", seams.ModelView, *model);
    if (view)
        SetLayerUI(view);
    MenuSeams::Call("SetWeaponTrail", seams.SetWeaponTrail, *model, false);
    PlaceUnder(model, holder);
    model->SetActive(true);
    // Must follow PlaceUnder, because the world scale depends on the new parent. With local scale
    // 1 under a holder of world scale 200, the effects are given 200.
    MenuSeams::Call("ChangeEffectScale", seams.ChangeEffectScale, *model,
                    model->GetTransform()->LossyScale());
    MenuSeams::Call("BeBRDF", seams.BeBRDF, *model);
    // Remembers the widget so that a later ChangePart can refresh it without knowing the holder.
    RerunMeshWidget(holder, true);
    platform::GameObject* light = UILight();
    PlaceUnder(light, holder, {30, 260, 0});
    light->SetActive(true);
    PlayIdleUnscaled(view);
}

// Searches the holder and its parents, inactive ones included. Without a MeshWidget there it does
// nothing, and _lastMeshWidget keeps its former value.
void GlobalMenuUIGroupManager::RerunMeshWidget(platform::Transform* holder, bool remember) {
    auto* widget = holder->GetComponentInParent<MeshWidget>(true);
    if (!widget)
        return;
    widget->UpdateWidget();
    if (remember)
        _lastMeshWidget = widget;
}

// Made on first use, and again if the old light was destroyed with its holder, so callers can use
// the result without a null check.
platform::GameObject* GlobalMenuUIGroupManager::UILight() {
    if (!_light) {
        platform::GameObject* light = platform::GameObject::Create("uilight");
        auto* l = light->AddComponent<platform::Light>();
        l->SetType(platform::LightType::Directional);
        // Limited to the "UI" layer, so the light does not touch the scene behind the menus.
        l->SetCullingMask(static_cast<int>(platform::LayerMask::GetMask({"UI"}).Value()));
        l->SetShadows(platform::LightShadows::None);
        _light = light;
    }
    return _light.Get();
}

// The model is moved out of its menu so that destroying that menu does not destroy the shared
// model too. The next ShowPlayerView brings it back and activates it.
void GlobalMenuUIGroupManager::HidePlayerView() {
    if (!_playerView)
        return;
    // Stays null when there is no base menu group; the model and light are then left without a
    // parent.
    platform::Transform* park = nullptr;
    if (UIManager* base = UIManager::BaseInstance())
        park = base->UIRootTrans();
    _playerView->SetActive(false);
    _playerView->GetTransform()->SetParent(park, false);
    if (_light) {
        _light->GetTransform()->SetParent(park, false);
        _light->SetActive(false);
    }
}

// Shared path of the four part changes below. `name` is only the label passed to the seam call,
// `change` does the redressing, and `body` selects the extra steps and the moment of rescaling.
// Nothing happens without a shared model or a signed-in summary.
void GlobalMenuUIGroupManager::ChangePart(
    std::string_view name,
    const std::function<void(platform::GameObject&, const Data::SimpleUserData&)>& change,
    bool body) {
    if (!_playerView)
        return;
    MenuSeams& seams = MenuSeams::Current();
    const Data::SimpleUserData* summary = MenuSeams::Call("SignedInSummary", seams.SignedInSummary);
    if (!summary)
        return;
    platform::GameObject& model = *_playerView;
    MenuSeams::Call(name, change, model, *summary);
    platform::GameObject* view = MenuSeams::Call("ModelView", seams.ModelView, model);
    // A changed part can bring new child objects, so the whole view is put on the UI layer again.
    if (view)
        SetLayerUI(view);
    auto rescale = [&] {
        MenuSeams::Call("ChangeEffectScale", seams.ChangeEffectScale, model,
                        model.GetTransform()->LossyScale());
    };
    // Only a body change sets the material step and the idle going again; a hat, wing or weapon
    // leaves the running animation alone.
    if (body) {
        MenuSeams::Call("BeBRDF", seams.BeBRDF, model);
        PlayIdleUnscaled(view);
        rescale();  // the body's effects before the widget takes the new renderers
    }
    if (_lastMeshWidget)
        _lastMeshWidget->UpdateWidget();
    // For the other parts the effects are rescaled after the widget refresh, the reverse of the
    // body's order.
    if (!body)
        rescale();
}

void GlobalMenuUIGroupManager::ChangeBody() {
    ChangePart("ChangeBody", MenuSeams::Current().ChangeBody, true);
}
void GlobalMenuUIGroupManager::ChangeWing() {
    ChangePart("ChangeWing", MenuSeams::Current().ChangeWing, false);
}
void GlobalMenuUIGroupManager::ChangeHat() {
    ChangePart("ChangeHat", MenuSeams::Current().ChangeHat, false);
}
void GlobalMenuUIGroupManager::ChangeWeapon() {
    ChangePart("ChangeWeapon", MenuSeams::Current().ChangeWeapon, false);
}

// Applies the signed-in player's skin to the shared model where it stands; holder and light stay
// as they are.
void GlobalMenuUIGroupManager::ChangeLevel(std::uint32_t) {
    if (!_playerView)
        return;
    MenuSeams& seams = MenuSeams::Current();
    const Data::SimpleUserData* summary = MenuSeams::Call("SignedInSummary", seams.SignedInSummary);
    if (!summary)
        return;
    MenuSeams::Call("InitSkin", seams.InitSkin, *_playerView, *summary, HALO_OFFSET_UI);
    MenuSeams::Call("ChangeEffectScale", seams.ChangeEffectScale, *_playerView,
                    _playerView->GetTransform()->LossyScale());
}

platform::Routine GlobalMenuUIGroupManager::InitBossView(std::uint32_t bossId,
                                                         platform::Transform* holder) {
    // Held weakly because the routine can sleep for a frame, in which the holder's menu may close.
    platform::WeakRef<platform::Transform> keep = holder;
    if (!keep)
        co_return;
    if (keep->ChildCount() > 0) {
        // Goes from the last child to the first: each immediate destruction shortens the list, and
        // the indexes still to come stay valid.
        for (int i = keep->ChildCount() - 1; i >= 0; --i)
            platform::GameObject::DestroyImmediate(keep->GetChild(i)->GetGameObject());
        co_await platform::NextFrame{};
        // The holder is checked again after the wait. An empty holder skips the wait, and the boss
        // is built without a pause.
        if (!keep)
            co_return;
    }
    MenuSeams& seams = MenuSeams::Current();
    // An unknown boss id ends the routine here, with the holder already emptied.
    const auto animation = MenuSeams::Call("BossAnimation", seams.BossAnimation, bossId);
    if (!animation)
        co_return;
    platform::GameObject* boss = CreateModel(kBossModels + *animation, "Boss");
    if (!boss)
        co_return;
    PlaceUnder(boss, keep.Get(), {0, 180, 0});
    // Strips the components down to what a still preview needs. The transform has to stay, as the
    // object cannot exist without it.
    for (platform::Component* c : boss->GetComponents<platform::Component>()) {
        if (c == boss->GetTransform())
            continue;
        if (dynamic_cast<Flint::RecycleModelTexture*>(c))
            continue;  // the model's textures stay counted while the preview shows it
        platform::Component::DestroyImmediate(c);  // no battle behaviour runs in a menu
    }
    SetLayerUI(boss);
    // Looks on the holder's own object only, unlike RerunMeshWidget, which also searches the
    // parents.
    if (auto* widget = keep->GetGameObject()->GetComponent<MeshWidget>())
        widget->UpdateWidget();
}

platform::GameObject* GlobalMenuUIGroupManager::ShowSupportView(platform::Transform* holder,
                                                                std::uint32_t supportId) {
    // The former supporter goes first, so a call that fails further down still leaves none on
    // show.
    DestroySupportView();
    if (!holder)
        return nullptr;
    MenuSeams& seams = MenuSeams::Current();
    const auto ani = MenuSeams::Call("SupporterAni", seams.SupporterAni, supportId);
    if (!ani)
        return nullptr;
    platform::GameObject* model = CreateModel(kSupportModels + *ani, *ani);
    if (!model)
        return nullptr;
    PlaceUnder(model, holder);
    SetLayerUI(model);
    // Passes false to keep _lastMeshWidget on the hero's holder; otherwise the next hat or weapon
    // change would refresh the supporter's widget instead.
    RerunMeshWidget(holder, false);
    _spawnedSupport = model;
    return model;
}

void GlobalMenuUIGroupManager::DestroySupportView() {
    if (_spawnedSupport)
        platform::GameObject::Destroy(_spawnedSupport.Get());
    // Cleared by hand because Destroy takes effect later in the frame, and until then the
    // reference would still find the old model.
    _spawnedSupport = nullptr;
}

platform::GameObject* GlobalMenuUIGroupManager::ShowPreLevelPlayerView(
    platform::Transform*, const Data::SimpleUserData&) {
    return nullptr;
}

void GlobalMenuUIGroupManager::DestroyPreLevelPlayer() {
    if (_preLevelPlayerView)
        platform::GameObject::Destroy(_preLevelPlayerView.Get());
}

}  // namespace Orvex::UI
