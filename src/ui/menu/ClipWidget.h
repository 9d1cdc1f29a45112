// ClipWidget: shows the children of a widget only while the widget lies wholly inside every clipping
// panel above it; a widget touching a clip edge counts as outside.
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiPanel;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::UI {

class ClipWidget : public Flint::FlintBehaviour {
public:
    ClipWidget() = default;
    ClipWidget(const ClipWidget& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ClipWidget)

    bool ShowState() const { return _showState; }
    void SetShowState(bool show);
    // Collects the panels and the widget again (after a move under other panels).
    void ReAwake();

    void Awake() override { ReAwake(); }
    void Update() override;

private:
    bool _showState = true;
    std::vector<platform::WeakRef<platform::ui::UiPanel>> _panels;
    platform::WeakRef<platform::ui::UiWidget> _widget;
};

}  // namespace Orvex::UI
