#include "debug/dev/TestForTimelineScene.h"

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/TimelineAsset.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Debug {

TestForTimelineScene* TestForTimelineScene::BuildScene(std::string_view timelinePath) {
    std::shared_ptr<platform::TimelineAsset> timeline;
    try {
        if (const auto text = platform::Resources::Load<platform::TextAsset>(timelinePath))
            timeline = platform::TimelineAsset::FromJson(std::string(timelinePath), text->Text());
    } catch (const std::exception&) {
    }
    if (!timeline) {
        Flint::FlintLog::LogWarning("TestForTimelineScene: no readable timeline at " +
                                    std::string(timelinePath));
        return nullptr;
    }
    platform::GameObject* directorGo = platform::GameObject::Create("Timeline");
    directorGo->SetActive(false);
    auto* director = directorGo->AddComponent<platform::PlayableDirector>();
    director->SetPlayableAsset(std::move(timeline));
    auto* starter =
        platform::GameObject::Create("TestForTimelineScene")->AddComponent<TestForTimelineScene>();
    starter->Director = director;
    return starter;
}

void TestForTimelineScene::Awake() {
    StartCoroutine(OnAwake());
}

platform::Routine TestForTimelineScene::OnAwake() {
    co_await platform::NextFrame{};
    if (UI::UIManager* menus = UI::UIManager::BaseInstance())
        co_await menus->PopTimelineDialogMenu();
    platform::PlayableDirector* director = Director.Get();
    if (director == nullptr) {
        Flint::FlintLog::LogWarning("TestForTimelineScene: no director");
        co_return;
    }
    director->GetGameObject()->SetActive(true);
    director->Play();
}

}  // namespace Orvex::Debug
