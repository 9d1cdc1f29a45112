/*
 * Holds a current and an origin style and pushes the current one through UIStyleForOX onto the
 * labels it has. Setup, or Awake on a component that is not a copy, fixes the origin; the other
 * changes move away from it or back.
 */
#include "ui/localization/UIStyleHelper.h"

#include "platform/ui/UiLabel.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI {

// The label pointers stay null in the copy; the two flags record which kinds to look up later on
// its own object. A label on some other object is not followed.
UIStyleHelper::UIStyleHelper(const UIStyleHelper& other)
    : Flint::FlintBehaviour(other),
      _style(other._style),
      _origin(other._origin),
      // A helper given no label styles the one on its object, as a caption's look does.
      _ownLabel(other._ownLabel || !other._label ||
                other._label->GetGameObject() == other.GetGameObject()),
      _ownAdvancedLabel(
          other._ownAdvancedLabel ||
          (other._advancedLabel && other._advancedLabel->GetGameObject() == other.GetGameObject())),
      _copied(true) {}

void UIStyleHelper::FindOwnLabels() {
    if (_ownLabel && !_label)
        _label = GetGameObject()->GetComponent<platform::ui::UiLabel>();
    if (_ownAdvancedLabel && !_advancedLabel)
        _advancedLabel = GetGameObject()->GetComponent<AdvancedUILabel>();
    // Cleared even when nothing was found, so a copy searches once.
    _ownLabel = _ownAdvancedLabel = false;
}

void UIStyleHelper::Awake() {
    FindOwnLabels();
    // A copy keeps the origin of its source, so one made from a grayed template still reverts to
    // the look before the graying.
    if (!_copied) {
        Apply();
        _origin = _style;
    }
}

void UIStyleHelper::Setup(UIStyleType style, platform::ui::UiLabel* label,
                          AdvancedUILabel* advancedLabel) {
    _style = style;
    _label = label;
    _advancedLabel = advancedLabel;
    Apply();
    _origin = _style;
}

void UIStyleHelper::Apply() {
    FindOwnLabels();
    if (_label)
        UIStyleForOX::Instance().ApplyTo(*_label, _style);
    if (_advancedLabel)
        UIStyleForOX::Instance().ApplyTo(*_advancedLabel, _style);
}

void UIStyleHelper::SetStyle(UIStyleType style) {
    if (style == _style)
        return;
    _style = style;
    Apply();
}

void UIStyleHelper::Revert() {
    if (_style == _origin)
        return;
    _style = _origin;
    Apply();
}

void UIStyleHelper::BeGray() {
    if (_style == UIStyleType::GrayButtonLabel)
        return;
    _style = UIStyleType::GrayButtonLabel;
    Apply();
}

}  // namespace Orvex::UI
