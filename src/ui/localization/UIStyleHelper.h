// Applies a named text look to the label (toolkit or advanced, or both) on its object, and grays it
// out and back: Revert returns to the look it started with.
#pragma once

#include "framework/FlintBehaviour.h"
#include "ui/localization/UIStyleType.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class AdvancedUILabel;

class UIStyleHelper : public Flint::FlintBehaviour {
public:
    UIStyleHelper() = default;
    // A copy (a menu made from its template) styles the labels of its own object: the template's
    // would be restyled otherwise, and the copy's looks would never change.
    UIStyleHelper(const UIStyleHelper& other);
    PLATFORM_CLONABLE(UIStyleHelper)

    // Applies the look set up with the component and keeps it as the origin.
    void Awake() override;

    UIStyleType Style() const { return _style; }
    void SetStyle(UIStyleType style);
    void Revert();
    void BeGray();

    // What the editor sets.
    void Setup(UIStyleType style, platform::ui::UiLabel* label, AdvancedUILabel* advancedLabel);

private:
    void Apply();
    void FindOwnLabels();

    UIStyleType _style{};
    platform::ui::UiLabel* _label = nullptr;
    AdvancedUILabel* _advancedLabel = nullptr;
    UIStyleType _origin{};
    // Set on a copy until its labels are found on its own object.
    bool _ownLabel = false;
    bool _ownAdvancedLabel = false;
    // A copy's labels were copied with their look: its Awake does not apply it again.
    bool _copied = false;
};

}  // namespace Orvex::UI
