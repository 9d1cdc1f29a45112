// The value difference widgets of the equipment screens: UIShowDifference shows a signed whole
// difference with its colour and arrow; UIShowAttrDifference one attribute line (name and value)
// with such a difference beside it. Every part may be absent from a template and is then skipped.
#pragma once

#include <cstdint>
#include <utility>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Equipment {

class UIShowDifference : public Flint::FlintBehaviour {
public:
    UIShowDifference() = default;
    UIShowDifference(const UIShowDifference& other);
    PLATFORM_CLONABLE(UIShowDifference)

    platform::ui::ChildRef<platform::ui::UiLabel> _differentLabel;
    platform::ui::ChildRef<platform::GameObject> _upArrow;
    platform::ui::ChildRef<platform::GameObject> _downArrow;
    platform::ui::Color _upColor{0, 1, 0, 1};
    platform::ui::Color _downColor{1, 0, 0, 1};

    // 0 hides the widget; a gain reads "+<diff>", a loss "<diff>" with its minus sign.
    void SetDescription(std::int32_t diff);
};

class UIShowAttrDifference : public Flint::FlintBehaviour {
public:
    // An attribute id with the value shown and the value it is compared with.
    using AttrDiff = std::pair<std::uint32_t, std::pair<float, float>>;

    UIShowAttrDifference() = default;
    UIShowAttrDifference(const UIShowAttrDifference& other);
    PLATFORM_CLONABLE(UIShowAttrDifference)

    platform::ui::ChildRef<UIShowDifference> _showDiff;
    platform::ui::ChildRef<platform::ui::UiLabel> _attrName;
    platform::ui::ChildRef<platform::ui::UiLabel> _attrValue;

    // The attribute's name and "+<value rounded up>"; an id without a name hides both labels.
    void SetDescription(std::uint32_t attrId, float attrValue);
    // The line of the shown value, and beside it the difference of the two values, each rounded
    // up before subtracting (10.2 against 9.9 differs by 1).
    void SetDescription(const AttrDiff& attrDiff);
};

}  // namespace Orvex::Equipment
