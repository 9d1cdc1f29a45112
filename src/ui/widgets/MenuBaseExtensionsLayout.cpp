// MenuBaseExtensions' floating hint, screen edges and panel size.
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI {

namespace {

// Menus are stacked 5 depths apart: one below the next menu's base the hint stays over its own
// menu's panels and under every menu opened above it.
constexpr std::int32_t kHintRelativeDepth = 4;

// The depth order of the menu the hint belongs to: `menu`'s, else the nearest menu root above it.
AutoDepthLogic* MenuOrderOf(MenuBase* menu, platform::GameObject* hint) {
    for (platform::Transform* at = menu != nullptr ? menu->GetTransform() : hint->GetTransform();
         at != nullptr; at = at->Parent()) {
        auto* logic = at->GetGameObject()->GetComponent<AutoDepthLogic>();
        AutoDepth* depth = logic != nullptr ? logic->Depth() : nullptr;
        if (depth != nullptr && depth->IsMenuRoot)
            return logic;
    }
    return nullptr;
}

// The hint's own panel follows its menu through the depth order (a menu brought to the top takes
// its panels along); outside any menu it draws over the panel it lies in.
void PlaceHintPanel(MenuBase* menu, platform::GameObject* hint, platform::ui::UiPanel& panel) {
    if (AutoDepthLogic* order = MenuOrderOf(menu, hint)) {
        auto* depth = hint->GetComponent<AutoDepth>();
        if (depth == nullptr) {
            depth = hint->AddComponent<AutoDepth>();
            depth->SetTargetPanel(&panel);
            depth->SetRelativeDepth(kHintRelativeDepth);
        }
        auto* logic = hint->GetComponent<AutoDepthLogic>();
        if (logic == nullptr)
            logic = hint->AddComponent<AutoDepthLogic>();
        logic->InitDepth(order->BaseDepth);
        return;
    }
    platform::Transform* parent = hint->GetTransform()->Parent();
    const platform::ui::UiPanel* below =
        parent != nullptr
            ? parent->GetGameObject()->GetComponentInParent<platform::ui::UiPanel>(true)
            : nullptr;
    panel.SetDepth(below != nullptr ? below->Depth() + 1 : 1);
}

}  // namespace

void MenuBaseExtensions::ShowFloatHint(MenuBase* menu, platform::GameObject* hint,
                                       const std::string& text) {
    if (!hint)
        return;
    hint->SetActive(true);
    if (auto* label = hint->GetComponentInChildren<platform::ui::UiLabel>(true))
        label->SetText(text);
    auto* panel = hint->GetComponent<platform::ui::UiPanel>();
    // A panel of the hint's own layout is in its menu's order already; the one added here is placed
    // at each showing (its menu may have risen since).
    if (!panel || hint->GetComponent<AutoDepthLogic>() != nullptr) {
        if (!panel)
            panel = hint->AddComponent<platform::ui::UiPanel>();
        PlaceHintPanel(menu, hint, *panel);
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

void MenuBaseExtensions::AddFloatHintTweens(platform::GameObject* hint) {
    if (!hint)
        return;
    constexpr float kReadSeconds = 1.0f;
    constexpr float kLeaveSeconds = 1.0f;
    constexpr float kRise = 60.0f;
    const platform::Vector3 at = hint->GetTransform()->LocalPosition();
    auto* move = hint->GetOrAddComponent<platform::ui::TweenPosition>();
    move->From = at;
    move->To = {at.x, at.y + kRise, at.z};
    auto* alpha = hint->GetOrAddComponent<platform::ui::TweenAlpha>();
    alpha->From = 1.0f;
    alpha->To = 0.0f;
    for (platform::ui::UiTweener* tween : {static_cast<platform::ui::UiTweener*>(move),
                                           static_cast<platform::ui::UiTweener*>(alpha)}) {
        tween->SetDelay(kReadSeconds);
        tween->SetDuration(kLeaveSeconds);
        tween->SetEnabled(false);  // played by ShowFloatHint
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
