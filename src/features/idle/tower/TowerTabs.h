// The tab switching the two tower menus share: toggles of group 11, each named by the index of the
// layer it shows, each with a "Label" child shown while unselected and a "txt" child while selected.
#pragma once

#include <functional>
#include <vector>

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiToggle;
}

namespace Orvex::Tower {

class TowerTabs {
public:
    static constexpr int ToggleGroup = 11;

    std::vector<platform::ui::UiToggle*> _btnTabs;
    std::vector<platform::GameObject*> _layers;
    platform::ui::UiToggle* _currentTog = nullptr;

    // Every toggle unselected-looking: "txt" hidden, "Label" shown.
    void ShowLabels() const;
    // Each toggle's change runs `onChange`.
    void Wire(const std::function<void()>& onChange) const;
    // Shows the layer of the group's active toggle and answers its index; a toggle whose name is not
    // a layer index turns the selected one on again and answers -1, as does no active toggle.
    int OnTabChange();
};

}  // namespace Orvex::Tower
