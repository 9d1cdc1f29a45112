/*
 * Shows the object's children only while its widget lies fully inside the clipping panels above
 * it. ReAwake collects those panels and the widget, and has to run again after a change of parent;
 * Update then compares corners.
 */
#include "ui/menu/ClipWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::UI {

void ClipWidget::ReAwake() {
    _panels.clear();
    for (auto* panel : GetGameObject()->GetComponentsInParent<platform::ui::UiPanel>(true))
        _panels.emplace_back(panel);
    _widget = GetGameObject()->GetComponent<platform::ui::UiWidget>();
}

void ClipWidget::SetShowState(bool show) {
    // Children are switched only when the state changes, not at each Update.
    if (show == _showState)
        return;
    _showState = show;
    for (platform::Transform* child : GetTransform()->Children())
        child->GetGameObject()->SetActive(show);
}

void ClipWidget::Update() {
    if (!_widget)
        return;
    const auto world = _widget->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    bool inside = true;
    for (const auto& p : _panels) {
        // Destroyed and non-clipping panels set no limit; with no others the children are shown.
        if (!p || p->GetClipping() == platform::ui::UiPanel::Clipping::None)
            continue;
        const auto pc = p->LocalCorners();
        platform::Vector3 c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = p->GetTransform()->InverseTransformPoint(world[static_cast<std::size_t>(i)]);
        // The comparisons are strict: against a panel edge at x = -100, a widget corner at -100
        // fails and one at -99 passes.
        const bool pass = c[0].x > pc[0].x && c[0].y > pc[0].y && c[1].x > pc[1].x &&
                          c[1].y < pc[1].y && c[2].x < pc[2].x && c[2].y < pc[2].y &&
                          c[3].x < pc[3].x && c[3].y > pc[3].y;
        if (!pass) {
            inside = false;
            break;
        }
    }
    SetShowState(inside);
}

}  // namespace Orvex::UI
