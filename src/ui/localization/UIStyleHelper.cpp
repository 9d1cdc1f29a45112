#include "ui/localization/UIStyleHelper.h"

#include "platform/ui/UiLabel.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI {

void UIStyleHelper::Awake() {
    Apply();
    _origin = _style;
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
