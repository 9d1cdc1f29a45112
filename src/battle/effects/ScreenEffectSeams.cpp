#include "battle/effects/ScreenEffects.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCamera.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {

namespace {

ScreenSpotEffect* UiSpot() {
    auto* ui = UI::UIManager::BaseInstance();
    auto* camera = ui != nullptr ? ui->UiCam() : nullptr;
    if (camera == nullptr)
        return nullptr;
    auto* go = camera->GetGameObject();
    auto* spot = go->GetComponent<ScreenSpotEffect>();
    return spot != nullptr ? spot : go->AddComponent<ScreenSpotEffect>();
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
}

}  // namespace Orvex::Data
