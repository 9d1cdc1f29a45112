// The timeline scene tests over the menu framework's world: every clip kind registered, the menus'
// spot entries on the UI camera, and a scene kind "SceneLog" whose operations note their calls.
#pragma once

#include <string>
#include <vector>

#include "battle/effects/ScreenEffects.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/OperationTable.h"
#include "ui/menu/MenuFixture.h"

namespace Orvex::Guide::test {

inline std::vector<std::string>& SceneCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// Notes "Note:<text>" and "Hit:<SetBossHp>" (the bound boss hit info's setting).
class SceneLog final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(SceneLog)
    void Note(std::string text) { SceneCalls().push_back("Note:" + text); }
    void Hit(platform::GameObject* info) {
        auto* hit = info != nullptr ? info->GetComponent<HitBossInfo>() : nullptr;
        SceneCalls().push_back("Hit:" + std::to_string(hit != nullptr ? hit->SetBossHp : -1));
    }
    const platform::OperationTable* Operations() const override {
        static const platform::OperationTable table =
            platform::OperationTable(FlintBehaviour::Operations())
                .Add("Note", &SceneLog::Note)
                .Add("Hit", &SceneLog::Hit);
        return &table;
    }
};

class TimelineFixture : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        SceneCalls().clear();
        TimelineClips::Register();
        TimelineSceneKinds::Register("SceneLog", [](platform::GameObject& o, SceneReader&) {
            return o.AddComponent<SceneLog>();
        });
        Data::ScreenEffectShaders::InstallMenuSeams();
    }
    void TearDown() override {
        if (scene)
            scene->Destroy();
        scene.reset();
        MenuFixture::TearDown();
    }

    // Loads and plays the scene.
    platform::PlayableDirector* Play(const std::string& json) {
        scene = TimelineScene::Load(json);
        scene->Director()->Play();
        return scene->Director();
    }
    // The UI camera's spot radius (the menus' SetFuzzy target).
    float UiSpot() const {
        auto* spot = Camera->GetGameObject()->GetComponent<Data::ScreenSpotEffect>();
        return spot != nullptr ? spot->Radius : -100.0f;
    }

    std::unique_ptr<TimelineScene> scene;
};

}  // namespace Orvex::Guide::test
