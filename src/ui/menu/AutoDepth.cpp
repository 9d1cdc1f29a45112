/*
 * Finds or adds the object's panel on first use and keeps it as a weak reference, so a destroyed
 * panel is replaced at the next call.
 */
#include "ui/menu/AutoDepth.h"

#include "platform/ui/UiPanel.h"

namespace Orvex::UI {

platform::ui::UiPanel* AutoDepth::TargetPanel() {
    if (!_targetPanel) {
        auto* panel = GetGameObject()->GetComponent<platform::ui::UiPanel>();
        _targetPanel = panel ? panel : GetGameObject()->AddComponent<platform::ui::UiPanel>();
    }
    return _targetPanel.Get();
}

void AutoDepth::SetTargetPanel(platform::ui::UiPanel* panel) {
    _targetPanel = panel;
}

}  // namespace Orvex::UI
