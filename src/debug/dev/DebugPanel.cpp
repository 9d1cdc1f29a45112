/*
 * Builds a dialog of buttons and turns each press into a change to the running battle's rendering
 * objects or its hero. Register ties the menu's name to BuildPanel, which takes object names from
 * ButtonNames. OnBtnClick looks the pressed object's name up in that same table and acts on its
 * index, so the name table, the captions and the switch must keep one order. The handlers fetch
 * the battle's objects at the time of the press and pass over what is not there. Between presses
 * the panel keeps only the listed renderers, the next look and the UI camera.
 */
#include "debug/dev/DebugPanel.h"

#include <iterator>
#include <string_view>

#include "battle/actors/Person.h"
#include "battle/actors/vCollectableMelee.h"
#include "battle/effects/EffectManager.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapManager.h"
#include "battle/maps/ShadowManager.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerView.h"
#include "debug/dev/DevToolSettings.h"
#include "framework/FlintLog.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ColorGrading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/LayoutParts.h"

namespace Orvex::Debug {

using Data::GameManager;
using Flint::FlintLog;

namespace {

// Gives null without a game manager, without a player camera, or when that camera is no component:
// a dynamic_cast of null is null, so one test at the end covers the last two.
platform::GameObject* BattleCameraObject() {
    auto* gm = GameManager::Instance();
    auto* camera = gm ? dynamic_cast<platform::Component*>(gm->_playerCamera) : nullptr;
    return camera ? camera->GetGameObject() : nullptr;
}

Data::Player* Hero() {
    auto* gm = GameManager::Instance();
    return gm ? gm->ControllPlayer() : nullptr;
}

// Sets the shader of a renderer's material; an unknown name leaves the material as it is.
void SetShader(platform::Renderer* renderer, const std::string& shaderName) {
    // Callers pass the result of a component search straight in, so a part without a renderer ends
    // here.
    if (renderer == nullptr)
        return;
    auto shader = platform::Shader::Find(shaderName);
    if (!shader) {
        FlintLog::LogWarning("SwitchPlayer: no shader " + shaderName + "; the material stays");
        return;
    }
    if (const auto& material = renderer->material())
        material->SetShader(std::move(shader));
}

// What each button says, in the order of ButtonNames: the object names are the handler's keys,
// not captions.
constexpr const char* kCaptions[] = {"特效开",   "特效关",   "网格开", "网格关",   "雾效开",
                                     "雾效关",   "阴影开",   "阴影关", "切换外观", "隐藏界面",
                                     "显示界面", "移除英雄", "灯光开", "灯光关"};

void BuildPanel(platform::GameObject& root, DebugPanel&) {
    // Over the town and its building names, on a backdrop of its own: the town stays behind it.
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
    // A veil dims the town the dialog stands over and takes the taps that land on it, so no
    // finger reaches what lies under the dialog.
    auto* mask = UI::LayoutParts::Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    // A depth below zero keeps the veil behind the panel's widgets at depth zero and above.
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    UI::LayoutParts::Sprite(&root, "Bg", "dialog_bg", 680, 820, 0, 65);
    const auto& names = DebugPanel::ButtonNames();
    // The shorter table ends the loop: a name added without a caption gets no button, instead of a
    // read past the end of kCaptions.
    for (std::size_t i = 0; i < names.size() && i < std::size(kCaptions); ++i) {
        // Even indexes go to the left column, odd ones to the right. Index 5 lands at x 170, y 420
        // - 2 * 110 = 200; the last row, 12 and 13, at y -240. Buttons 300 wide centred at -170
        // and 170 leave a gap of 40 between the columns.
        const float x = i % 2 == 0 ? -170.0f : 170.0f;
        // The division is done on integers before the cast, so both buttons of a row get the same
        // height.
        const float y = 420.0f - static_cast<float>(i / 2) * 110.0f;
        UI::LayoutParts::Button(&root, names[i], kCaptions[i], "Label", 300, 90, x, y);
    }
}

}  // namespace

// An index here is the action number in OnBtnClick and the place of the caption in kCaptions. A
// name put in the middle shifts the ones after it, so all three must change together.
const std::vector<const char*>& DebugPanel::ButtonNames() {
    static const std::vector<const char*> names{
        "btnEffectOn", "btnEffectOff", "btnMeshOn",     "btnMeshOff",      "btnFogOn",
        "btnFogOff",   "btnShawdonOn", "btnShawdonOff", "btnSwitchPlayer", "btnUIOff",
        "btnUIOn",     "btnQuit",      "btnLightOn",    "btnLightOff"};
    return names;
}

void DebugPanel::OnBtnClick(platform::GameObject* btn) {
    MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    const auto& names = ButtonNames();
    // A name outside the table leaves `action` at names.size(), which the switch sends to its
    // default case.
    std::size_t action = 0;
    while (action < names.size() && btn->Name() != names[action])
        ++action;
    switch (action) {
        case 0:
        case 1:
            // Both buttons of a pair share one call, and the comparison makes the flag: action 0
            // passes true, action 1 false.
            return SetEffect(action == 0);
        case 2:
        case 3:
            return SetMeshes(action == 2);
        case 4:
        case 5:
            return SetFog(action == 4);
        case 6:
        case 7:
            return SetShadows(action == 6);
        case 8:
            return SwitchPlayer();
        case 9:
        case 10:
            // This pair lists its "off" button first, so the second index is the one that enables.
            return SetUI(action == 10);
        case 11:
            return Quit();
        case 12:
        case 13:
            return SetLight(action == 12);
        default:
            return;  // not a button of the table
    }
}

void DebugPanel::SetEffect(bool enabled) {
    if (platform::GameObject* camera = BattleCameraObject()) {
        if (auto* grading = camera->GetComponentInChildren<platform::ColorGrading>(true))
            grading->SetEnabled(enabled);
    }
}

void DebugPanel::SetMeshes(bool enabled) {
    auto* maps = Data::MapManager::Instance();
    Data::Map* map = maps ? maps->CurrentMap() : nullptr;
    // Without a manager or a map the root is null and SwitchMeshes leaves its list unbuilt, so a
    // later press can still build it.
    SwitchMeshes(map ? map->GetGameObject() : nullptr, enabled);
}

void DebugPanel::SwitchMeshes(platform::GameObject* mapRoot, bool enabled) {
    if (mapRoot == nullptr)
        return;
    // The flag, not an empty list, tells that the search was done, so a map with no enabled
    // renderer is not searched again. It is set only past the null test above.
    if (!_meshListBuilt) {
        _meshListBuilt = true;
        for (auto* renderer : mapRoot->GetComponentsInChildren<platform::MeshRenderer>(true)) {
            // Renderers already disabled stay off the list, so that "on" does not reveal what the
            // map itself hides: of 10 renderers with 2 disabled, 8 are listed, and "off" then "on"
            // brings back just those 8.
            if (renderer->enabled())
                allmesh.emplace_back(renderer);
        }
    }
    // The references are weak: a renderer destroyed since the list was built yields null and is
    // skipped.
    for (const auto& renderer : allmesh) {
        if (auto* live = renderer.Get())
            live->SetEnabled(enabled);
    }
}

void DebugPanel::SetFog(bool on) {
    // The global fog switch comes first, so it takes effect even where no battle camera exists.
    // The camera's "DepthCamera" child, where there is one, follows the same flag.
    platform::RenderSettings::SetFog(on);
    auto* gm = GameManager::Instance();
    platform::Camera* camera = gm && gm->_playerCamera ? gm->_playerCamera->WorldCamera() : nullptr;
    if (camera == nullptr)
        return;
    if (platform::Transform* depth = camera->GetTransform()->Find("DepthCamera"))
        depth->GetGameObject()->SetActive(on);
}

void DebugPanel::SetShadows(bool active) {
    if (auto* shadows = Data::ShadowManager::Instance())
        shadows->GetGameObject()->SetActive(active);
}

void DebugPanel::SetUI(bool enabled) {
    // The camera is looked up only while the reference holds none, so "on" reaches the very camera
    // that "off" disabled, whatever Main() answers by then.
    if (!_uiCamera)
        _uiCamera = platform::ui::UiCamera::Main();
    if (auto* camera = _uiCamera.Get())
        camera->SetEnabled(enabled);
}

void DebugPanel::Quit() {
    // Effects are handed back before the hero is looked up, so this happens without a hero too.
    // The statuses go next, while the person can still be reached through the hero.
    if (auto* effects = Data::EffectManager::Instance())
        effects->ReuseAllEffect();
    Data::Player* hero = Hero();
    if (hero == nullptr)
        return;
    if (Data::Person* person = hero->person())
        person->RemoveAllStatus();
    hero->SafeDestroy();
    // The instance needs no test, as Hero() found the hero through it. Clearing the field keeps
    // the manager from pointing at a destroyed hero.
    GameManager::Instance()->ControllPlayer_ = nullptr;
}

void DebugPanel::SetLight(bool enabled) {
    if (Data::Player* hero = Hero()) {
        if (auto* light = hero->GetGameObject()->GetComponentInChildren<platform::Light>(true))
            light->SetEnabled(enabled);
    }
}

void DebugPanel::SwitchPlayer() {
    Data::Player* hero = Hero();
    if (hero == nullptr)
        return;
    // Picked before the index moves on. The reference stays valid because the settings object
    // lives as long as the process.
    const DevToolSettings::Look& look = DevToolSettings::Current().Looks()[_switchState];
    // Runs 0, 1, 2, 0: at 2 the sum is 3 and wraps, which keeps the index inside the array of
    // three looks.
    _switchState = _switchState + 1 == 3 ? 0 : _switchState + 1;
    Data::MakePlayer* model = hero->Maker();
    if (model == nullptr)
        return;
    if (Data::PlayerView* view = model->CurrentView())
        SetShader(
            view->GetGameObject()->GetComponentInChildren<platform::SkinnedMeshRenderer>(true),
            look.first);
    // The weapon's renderer comes from its melee component, so a weapon without one keeps its
    // shader.
    if (platform::GameObject* weapon = model->WeaponGo()) {
        if (auto* melee = weapon->GetComponent<Data::vCollectableMelee>())
            SetShader(melee->MainMeshRender(), look.first);
    }
    // Wings take the pair's second, double-sided shader; body, weapon and hat take the first.
    if (platform::GameObject* wing = model->CurrentWing())
        SetShader(wing->GetComponentInChildren<platform::SkinnedMeshRenderer>(true), look.second);
    if (platform::GameObject* hat = model->CurrentHat())
        SetShader(hat->GetComponentInChildren<platform::MeshRenderer>(true), look.first);
}

// DevTools::Install runs this, and DevTools::Open later pops the menu by the same MenuName.
void DebugPanel::Register() {
    ORVEX_MENU(MenuName, DebugPanel, BuildPanel);
}

}  // namespace Orvex::Debug
