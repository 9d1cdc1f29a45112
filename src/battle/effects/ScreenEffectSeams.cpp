#include "battle/effects/ScreenEffects.h"
#include "battle/flow/BattleSceneSeams.h"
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

ScreenSpotEffect* UiSpot() {
    auto* ui = UI::UIManager::BaseInstance();
    auto* camera = ui != nullptr ? ui->UiCam() : nullptr;
    return camera != nullptr ? SpotOn(camera->GetGameObject()) : nullptr;
}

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
    // The battle's spot blur on the world camera it is given (the respawn's).
    auto& scene = BattleSceneSeams::Current();
    scene.ClearToFuzzy = [](platform::Camera& camera, float time) {
        ScreenSpotEffect* spot = SpotOn(camera.GetGameObject());
        spot->StartCoroutine(spot->ClearToFuzzy(time));
    };
    scene.FuzzyToClear = [](platform::Camera& camera, float time) {
        ScreenSpotEffect* spot = SpotOn(camera.GetGameObject());
        spot->StartCoroutine(spot->FuzzyToClear(time));
    };
}

}  // namespace Orvex::Data
