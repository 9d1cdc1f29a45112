/*
 * Turns attribute values into what the player reads: a name, a rounded value and a signed
 * difference with its colour and arrow. An attribute line fills its own two labels first, then
 * passes a whole-number difference to the nested UIShowDifference, which decides alone whether to
 * appear. Values stay floats until RoundedUp, so the difference agrees with the rounded figures.
 */
#include "features/gear/equipment/UIShowDifference.h"

#include <cmath>
#include <string>

#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Equipment {
namespace {

// Rounds towards positive infinity, so a negative value moves closer to zero: -1.5 becomes -1.
std::int32_t RoundedUp(float value) {
    return static_cast<std::int32_t>(std::ceil(value));
}

}  // namespace

// A member added to the class must be copied here by hand, or clones keep its default value.
UIShowDifference::UIShowDifference(const UIShowDifference& other)
    : Flint::FlintBehaviour(other), _upColor(other._upColor), _downColor(other._downColor) {
    const platform::GameObject* source = other.GetGameObject();
    _differentLabel.CopyFrom(other._differentLabel, source);
    _upArrow.CopyFrom(other._upArrow, source);
    _downArrow.CopyFrom(other._downArrow, source);
}

void UIShowDifference::SetDescription(std::int32_t diff) {
    platform::GameObject* self = GetGameObject();
    if (diff == 0) {
        self->SetActive(false);
        return;
    }
    // Needed because an earlier zero may have switched this same object off.
    self->SetActive(true);
    const bool gain = diff > 0;
    if (auto* label = _differentLabel.Get(self)) {
        label->SetText(gain ? "+" + std::to_string(diff) : std::to_string(diff));
        label->SetColor(gain ? _upColor : _downColor);
    }
    UI::Show(_upArrow.Get(self), gain);
    UI::Show(_downArrow.Get(self), !gain);
}

UIShowAttrDifference::UIShowAttrDifference(const UIShowAttrDifference& other)
    : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _showDiff.CopyFrom(other._showDiff, source);
    _attrName.CopyFrom(other._attrName, source);
    _attrValue.CopyFrom(other._attrValue, source);
}

void UIShowAttrDifference::SetDescription(std::uint32_t attrId, float attrValue) {
    UI::MenuBaseExtensions::SetEquipAttributeLabel(_attrName.Get(GetGameObject()),
                                                   _attrValue.Get(GetGameObject()), attrId,
                                                   RoundedUp(attrValue));
}

void UIShowAttrDifference::SetDescription(const AttrDiff& attrDiff) {
    const auto& [id, values] = attrDiff;
    SetDescription(id, values.first);
    // The shown value comes first, so a positive result means it is the higher one. 10.0 against
    // 10.5 gives 10 - 11 = -1, a loss; equal rounded values hide the widget.
    if (auto* diff = _showDiff.Get(GetGameObject()))
        diff->SetDescription(RoundedUp(values.first) - RoundedUp(values.second));
}

}  // namespace Orvex::Equipment
