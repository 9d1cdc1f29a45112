#include "app/StartMenuLogic.h"

#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::App {

void StartMenuLogic::RegisterPrefabKind(std::shared_ptr<platform::ui::DynamicFont> font) {
    platform::AssetBundle::RegisterPrefabKind(PrefabKind, [font](platform::GameObject& root,
                                                                 platform::ByteView payload) {
        const std::string text(payload.begin(), payload.end());
        const auto cut = text.find('\n');
        float seconds = 5.0f;
        try {
            seconds = std::stof(text.substr(0, cut));
        } catch (const std::exception&) {
        }
        root.AddComponent<platform::ui::UiPanel>()->SetDepth(50);
        root.AddComponent<StartMenuLogic>()->Duration = seconds;
        if (cut != std::string::npos) {
            auto* title =
                platform::GameObject::Create("Title", &root)->AddComponent<platform::ui::UiLabel>();
            title->SetDimensions(640, 80);
            if (font)
                title->SetTrueTypeFont(font);
            title->SetFontSize(48);
            title->SetText(text.substr(cut + 1));
        }
    });
}

void StartMenuLogic::Start() {
    StartCoroutine(Wait());
}

platform::Routine StartMenuLogic::Wait() {
    co_await platform::WaitForSeconds{Duration};
    if (_callback)
        _callback();
    unpopMe();
}

void StartMenuLogic::unpopMe() {
    platform::GameObject::Destroy(GetGameObject());
}

}  // namespace Orvex::App
