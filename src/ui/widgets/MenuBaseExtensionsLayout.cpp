// MenuBaseExtensions' floating hint, screen edges and panel size.
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI {

void MenuBaseExtensions::ShowFloatHint(MenuBase* menu, platform::GameObject* hint,
                                       const std::string& text) {
    (void)menu;
    if (!hint)
        return;
    hint->SetActive(true);
    if (auto* label = hint->GetComponentInChildren<platform::ui::UiLabel>(true))
        label->SetText(text);
    auto* panel = hint->GetComponent<platform::ui::UiPanel>();
    if (!panel) {
        panel = hint->AddComponent<platform::ui::UiPanel>();
        panel->SetDepth(100);
    }
    auto* alpha = hint->GetComponent<platform::ui::TweenAlpha>();
    if (auto* move = hint->GetComponent<platform::ui::TweenPosition>()) {
        move->ResetToBeginning();
        if (!alpha)
            panel->SetAlpha(1.0f);
        platform::WeakRef<platform::GameObject> shown = hint;
        platform::WeakRef<platform::ui::UiPanel> faded = panel;
        move->SetOnFinished([shown, faded] {
            if (shown)
                shown->SetActive(false);
            if (faded)
                faded->SetAlpha(0.0f);
        });
        move->PlayForward();
    }
    if (alpha) {
        alpha->ResetToBeginning();
        alpha->PlayForward();
    }
}

MenuBaseExtensions::Edges MenuBaseExtensions::GetEdge(const platform::ui::UiWidget* widget) {
    if (!widget)
        return {};
    const auto corners = widget->WorldCorners();
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    return {static_cast<std::int32_t>(w * 0.5f + corners[0].x),
            static_cast<std::int32_t>(w * 0.5f - corners[2].x),
            static_cast<std::int32_t>(h * 0.5f - corners[1].y),
            static_cast<std::int32_t>(h * 0.5f + corners[0].y)};
}

platform::Vector2 MenuBaseExtensions::GetSize(const platform::ui::UiPanel& panel) {
    const platform::Vector4 region =
        panel.HasClipping() ? panel.BaseClipRegion() : panel.FinalClipRegion();
    return {region.z, region.w};
}

}  // namespace Orvex::UI
