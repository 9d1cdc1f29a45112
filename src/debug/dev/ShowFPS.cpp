#include "debug/dev/ShowFPS.h"

#include "platform/base/Color.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Debug {

std::string ShowFPS::Text(float deltaTime) {
    return platform::SafeFormat("{0:0.0} ms ({1:0.} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void ShowFPS::Awake() {
    platform::GameObject* go = platform::GameObject::Create("FPS");
    go->GetTransform()->SetParent(GetTransform(), false);
    auto* label = go->AddComponent<platform::ui::UiLabel>();
    label->SetPivot(platform::ui::Pivot::TopLeft);
    label->SetAlignment(platform::ui::TextAlignment::Left);
    label->SetColor(platform::Color::White());
    _label = label;
}

void ShowFPS::Update() {
    deltaTime += (platform::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    auto* label = _label.Get();
    if (label == nullptr)
        return;
    // The strip across the top of the screen: the whole width, 2 % of the height.
    const int h = platform::Screen::Height() * 2 / 100;
    label->SetDimensions(platform::Screen::Width(), h);
    label->SetFontSize(h);
    label->GetTransform()->SetLocalPosition(
        {-platform::Screen::Width() / 2.0f, platform::Screen::Height() / 2.0f, 0});
    label->SetText(Text(deltaTime));
}

}  // namespace Orvex::Debug
