/*
 * Turns buff ids and values into a name label and a number label, with an optional coloured change
 * in brackets. ShowTo gives each buff a row and calls its SetDescription, which splits the
 * formatted table description through SetBuffLabels. SetBuffDescription writes the labels itself,
 * taking names from EquipIdToDes where the id is listed there and from the table description
 * otherwise.
 */
#include "ui/widgets/AttributeEntry.h"

#include <algorithm>
#include <string>

#include "data/hero/BuffsPropertyTable.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI {
namespace {

std::string Described(std::uint32_t id, float value) {
    return platform::SafeFormat(
        Config::BuffsPropertyTable::Instance()->GetBuffDescriptionByBuffId(id), value);
}

// Drops one leading sign so the caller can write its own: "-5" becomes "5", and a decrease does
// not show two minus signs.
std::string Unsigned(const std::string& text) {
    return !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
}

}  // namespace

AttributeEntry::AttributeEntry(const AttributeEntry& other)
    : Flint::FlintBehaviour(other),
      _useFormat(other._useFormat),
      _colorUp(other._colorUp),
      _colorDown(other._colorDown) {
    // The source's game object goes along with each label link, while later lookups pass this
    // row's own object.
    _des.CopyFrom(other._des, other.GetGameObject());
    _num.CopyFrom(other._num, other.GetGameObject());
}

void AttributeEntry::SetDescription(std::uint32_t id, float value) {
    MenuBaseExtensions::SetBuffLabels(id, value, _des.Get(GetGameObject()),
                                      _num.Get(GetGameObject()));
}

void MenuBaseExtensions::SetBuffLabels(std::uint32_t id, float value, platform::ui::UiLabel* des,
                                       platform::ui::UiLabel* num) {
    SetAttributeLabel(Described(id, value), des, num);
}

void AttributeEntry::SetBuffDescription(std::uint32_t id, float value, float diff) {
    platform::ui::UiLabel* des = _des.Get(GetGameObject());
    platform::ui::UiLabel* num = _num.Get(GetGameObject());
    std::string name, valueText, diffText;
    const auto& equip = MenuBaseExtensions::EquipIdToDes();
    if (const auto found = equip.find(id); found != equip.end()) {
        const auto text = [this](float v) {
            // The cast cuts off the fraction, so 12.9 shows as 12.
            const auto whole = static_cast<std::int32_t>(v);
            return _useFormat ? MenuBaseExtensions::ToFormattedString(whole)
                              : std::to_string(whole);
        };
        name = found->second;
        valueText = text(value);
        diffText = text(diff);
    } else {
        MenuBaseExtensions::ParseAttributeDescription(Described(id, value), name, valueText);
        std::string ignored;
        MenuBaseExtensions::ParseAttributeDescription(Described(id, diff), ignored, diffText);
    }
    if (diff == 0) {
        UI::SetText(des, name);
        UI::SetText(num, valueText);
    } else if (diff < 0) {
        UI::SetText(des, name);
        UI::SetText(num, valueText + " ([c]" + KZExtensions::Color2String(_colorDown) + "-" +
                             Unsigned(diffText) + "[-][/c])");
    } else if (diff == value) {
        const std::string up = KZExtensions::Color2String(_colorUp);
        UI::SetText(des, up + name);
        UI::SetText(num, up + valueText);
    } else {
        UI::SetText(des, name);
        UI::SetText(num, valueText + " ([c]" + KZExtensions::Color2String(_colorUp) + "+" +
                             Unsigned(diffText) + "[-][/c])");
    }
}

void MenuBaseExtensions::ShowTo(const std::map<std::uint32_t, float>& buffs,
                                const std::vector<AttributeEntry*>& rows,
                                const std::vector<std::uint32_t>& exceptList) {
    // Counts filled rows, not buffs, so excepted ids leave no gap. Three buffs with one excepted
    // fill rows 0 and 1 of four, and the last loop hides the rest. Buffs beyond the last row are
    // not shown.
    std::size_t i = 0;
    for (const auto& [id, value] : buffs) {
        if (i >= rows.size())
            break;
        if (std::find(exceptList.begin(), exceptList.end(), id) != exceptList.end())
            continue;
        rows[i]->GetGameObject()->SetActive(true);
        rows[i]->SetDescription(id, value);
        ++i;
    }
    for (; i < rows.size(); ++i)
        rows[i]->GetGameObject()->SetActive(false);
}

}  // namespace Orvex::UI
