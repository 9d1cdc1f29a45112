// EquipDetailMenu ("EquipDetailMenu"): the pop-up that describes one piece and compares it with
// the piece worn in the same body slot: texts and pictures, its power and the difference to the
// worn one's, and its base and special attributes against the worn piece's. Openers create it by
// name and call SetDescription; the item box's reward pieces pass the piece as the menu's one
// parameter instead.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/ChildRef.h"
#include "ui/menu/SubMenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class EquipData;
}

namespace Orvex::Equipment {

class UIShowAttrDifference;
class UIShowDifference;

class EquipDetailMenu : public UI::SubMenuBase {
public:
    static constexpr const char* MenuName = "EquipDetailMenu";
    using AttributeList = std::vector<std::pair<std::uint32_t, float>>;

    EquipDetailMenu() = default;
    EquipDetailMenu(const EquipDetailMenu& other);
    PLATFORM_CLONABLE(EquipDetailMenu)

    platform::ui::ChildRef<platform::ui::UiLabel> _equipName;
    platform::ui::ChildRef<platform::ui::UiLabel> _dropLevel;
    platform::ui::ChildRef<platform::ui::UiLabel> _equipLevel;
    platform::ui::ChildRef<platform::ui::UiLabel> _equipBattlePoint;
    platform::ui::ChildRef<platform::ui::UiLabel> _equipDescription;
    platform::ui::ChildRef<UIShowDifference> _battlePointDiff;
    std::vector<platform::ui::ChildRef<UIShowAttrDifference>> _basicAttr;
    std::vector<platform::ui::ChildRef<UIShowAttrDifference>> _extraAttr;
    platform::ui::ChildRef<platform::ui::UiSprite> _frame;
    platform::ui::ChildRef<platform::ui::UiSprite> _equipIcon;
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;

    // Fills the pop-up for `equip`; none, or a kind the table lacks (logged), closes it.
    void SetDescription(const std::shared_ptr<Data::EquipData>& equip);
    void SetEquipDescription(const Data::EquipData& equip);
    void SetEquipDiff(const AttributeList& attrsOnBody, const AttributeList& attrsCurrent,
                      const std::vector<platform::ui::ChildRef<UIShowAttrDifference>>& attrsDiff);
    void CloseWindow();

    void OnAwake() override;
    using UI::SubMenuBase::Init;
    // A parameter holding a piece (shared EquipData) describes it.
    platform::Routine Init(Param param) override;
};

}  // namespace Orvex::Equipment
