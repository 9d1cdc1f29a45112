/*
 * Connects the menu and the battle flow to the spot effect and the effect manager without either
 * having to know those classes. InstallMenuSeams fills the menu's hooks, which work on the UI
 * camera, and installs a target object for the battle, which works on the camera passed in. Both
 * find the spot on the camera's object at the moment of the call.
 */
#include <memory>

#include "battle/effects/EffectManager.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/BattleEffectTargets.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCamera.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {

namespace {

// The spot on the camera's object, added where it has none.
ScreenSpotEffect* SpotOn(platform::GameObject* go) {
    auto* spot = go->GetComponent<ScreenSpotEffect>();
    return spot != nullptr ? spot : go->AddComponent<ScreenSpotEffect>();
}

// Null while there is no UI manager or it has no camera; the menu hooks then do nothing.
ScreenSpotEffect* UiSpot() {
    auto* ui = UI::UIManager::BaseInstance();
    auto* camera = ui != nullptr ? ui->UiCam() : nullptr;
    return camera != nullptr ? SpotOn(camera->GetGameObject()) : nullptr;
}

// The battle's spot blur on the world camera it is given (the respawn's, the branch story's) and
// the effect manager of the moment.
class BattleEffects final : public BattleEffectTargets {
public:
    void ClearToFuzzy(platform::Camera& camera, float seconds) override {
        ScreenSpotEffect* spot = SpotOn(camera.GetGameObject());
        // The spot runs its own fade, so the caller need not keep a routine going.
        spot->StartCoroutine(spot->ClearToFuzzy(seconds));
    }
    void FuzzyToClear(platform::Camera& camera, float seconds) override {
        ScreenSpotEffect* spot = SpotOn(camera.GetGameObject());
        spot->StartCoroutine(spot->FuzzyToClear(seconds));
    }
    // Looks the manager up on each call, so it may be created or replaced after the installation.
    void DestroyAllEffect() override {
        if (EffectManager* effects = EffectManager::Instance())
            effects->DestroyAllEffect();
    }
};

}  // namespace

void ScreenEffectShaders::InstallMenuSeams() {
    auto& seams = UI::MenuSeams::Current();
    seams.ClearToFuzzy = [](float time) {
        if (auto* spot = UiSpot())
            spot->StartCoroutine(spot->ClearToFuzzy(time));
    };
    seams.FuzzyToClear = [](float time) {
        if (auto* spot = UiSpot())
            spot->StartCoroutine(spot->FuzzyToClear(time));
    };
    seams.SetFuzzy = [](float radius) {
        if (auto* spot = UiSpot())
            spot->SetRadius(radius);
    };
    BattleEffectTargets::Install(std::make_shared<BattleEffects>());
}

}  // namespace Orvex::Data
