/*
 * Switches pages through a group of toggles, where a toggle's object name is the index of its
 * layer in _layers. Wire hands toggle changes to the caller's callback; OnTabChange reads the
 * group's active toggle and swaps layers and captions. _currentTog keeps the last accepted tab,
 * the one to hide next or fall back to.
 */
#include "features/idle/tower/TowerTabs.h"

#include <charconv>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::Tower {
namespace {

void ShowChild(platform::ui::UiToggle* toggle, const char* name, bool shown) {
    if (platform::GameObject* child = toggle->GetGameObject()->Find(name))
        child->SetActive(shown);
}

void ShowSelected(platform::ui::UiToggle* toggle, bool selected) {
    ShowChild(toggle, "Label", !selected);
    ShowChild(toggle, "txt", selected);
}

// The toggle's name as a layer index; -1 when it is not a number.
int IndexOf(const platform::ui::UiToggle* toggle) {
    const std::string& name = toggle->GetGameObject()->Name();
    int index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name must parse: "2" gives 2, but "2a" stops at the a and gives -1.
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

void ShowLayer(const std::vector<platform::GameObject*>& layers, int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(layers.size()) && layers[index] != nullptr)
        layers[index]->SetActive(shown);
}

}  // namespace

void TowerTabs::ShowLabels() const {
    for (platform::ui::UiToggle* toggle : _btnTabs)
        ShowSelected(toggle, false);
}

void TowerTabs::Wire(const std::function<void()>& onChange) const {
    // Each handler holds its own copy of onChange, so the caller's may be a temporary.
    for (platform::ui::UiToggle* toggle : _btnTabs)
        toggle->OnChange.Add([onChange] { onChange(); });
}

int TowerTabs::OnTabChange() {
    platform::ui::UiToggle* active = platform::ui::UiToggle::GetActiveToggle(ToggleGroup);
    if (active == nullptr)
        return -1;
    const int index = IndexOf(active);
    if (index >= 0 && index < static_cast<int>(_layers.size())) {
        // Hide comes before show: if the current tab is picked again, the reverse order would
        // leave its layer hidden.
        if (_currentTog != nullptr) {
            ShowLayer(_layers, IndexOf(_currentTog), false);
            ShowSelected(_currentTog, false);
        }
        _currentTog = active;
        ShowLayer(_layers, index, true);
        ShowSelected(active, true);
        return index;
    }
    // No slot for this name, say "5" with three layers: the last accepted tab is set again, its
    // layer still untouched.
    if (_currentTog != nullptr)
        _currentTog->Set(true);
    return -1;
}

}  // namespace Orvex::Tower
