// AttributeEntry: one attribute row: the name and value of a buff, optionally with a coloured
// difference in brackets (a rise, a fall, or a new attribute in the rise colour).
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class AttributeEntry : public Flint::FlintBehaviour {
public:
    AttributeEntry() = default;
    // A copy's labels are the copy's own.
    AttributeEntry(const AttributeEntry& other);
    PLATFORM_CLONABLE(AttributeEntry)

    void SetDescription(std::uint32_t id, float value);
    void SetDescription(const std::pair<std::uint32_t, float>& buff) {
        SetDescription(buff.first, buff.second);
    }
    void SetBuffDescription(std::uint32_t id, float value, float diff);

    platform::ui::ChildRef<platform::ui::UiLabel> _des;
    platform::ui::ChildRef<platform::ui::UiLabel> _num;
    bool _useFormat = false;
    platform::Color _colorUp{0, 1, 0, 1};
    platform::Color _colorDown{1, 0, 0, 1};
};

namespace MenuBaseExtensions {
// The buff's description with the value, split into a name and a number label (either may be null).
void SetBuffLabels(std::uint32_t id, float value, platform::ui::UiLabel* des,
                   platform::ui::UiLabel* num);
// Row i shows the i-th buff left after the exceptions; the surplus rows hide.
void ShowTo(const std::map<std::uint32_t, float>& buffs, const std::vector<AttributeEntry*>& rows,
            const std::vector<std::uint32_t>& exceptList);
}  // namespace MenuBaseExtensions

}  // namespace Orvex::UI
