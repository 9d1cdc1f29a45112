// AutoDepth: sits beside a panel of a menu and gives that panel's depth above its menu's base depth.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "framework/IAutoDepth.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/AutoDepthType.h"

namespace platform::ui {
class UiPanel;
}

namespace Orvex::UI {

class AutoDepth : public Flint::FlintBehaviour, public Flint::IAutoDepth {
public:
    AutoDepth() = default;
    AutoDepth(const AutoDepth& other)
        : Flint::FlintBehaviour(other),
          DepthType(other.DepthType),
          IsMenuRoot(other.IsMenuRoot),
          _relativeDepth(other._relativeDepth) {}
    PLATFORM_CLONABLE(AutoDepth)

    // The panel on this object, added when there is none.
    platform::ui::UiPanel* TargetPanel();
    void SetTargetPanel(platform::ui::UiPanel* panel);

    std::int32_t RelativeDepth() const override { return _relativeDepth; }
    void SetRelativeDepth(std::int32_t depth) { _relativeDepth = depth; }

    AutoDepthType DepthType = AutoDepthType::PopToTop;
    bool IsMenuRoot = false;

private:
    platform::WeakRef<platform::ui::UiPanel> _targetPanel;
    std::int32_t _relativeDepth = 0;
};

}  // namespace Orvex::UI
