// EquipList: the pop-up list of the owned pieces that fit one body slot, strongest first, with
// the worn piece above them; picking a row sends the change. EquipListItem: one row (frame, icon,
// name, level, drop rank, description, power with its arrow against the worn piece, and the
// special attributes its rank unlocks). Every part may be absent from a template.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class EquipData;
}

namespace Orvex::Equipment {

using EquipRef = std::shared_ptr<Data::EquipData>;

class EquipListItem : public Flint::FlintBehaviour {
public:
    EquipListItem() = default;
    EquipListItem(const EquipListItem& other);
    PLATFORM_CLONABLE(EquipListItem)

    platform::ui::ChildRef<platform::ui::UiSprite> Bg;
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name;
    platform::ui::ChildRef<platform::ui::UiLabel> DropLevel;
    platform::ui::ChildRef<platform::ui::UiLabel> LV;
    platform::ui::ChildRef<platform::ui::UiLabel> ATK;
    platform::ui::ChildRef<platform::ui::UiLabel> Desc;
    platform::ui::ChildRef<platform::GameObject> AttrPref;
    std::array<platform::ui::ChildRef<platform::ui::UiGrid>, 3> BasicAttrGrid;
    platform::ui::ChildRef<platform::ui::UiButton> BtnSelect;
    std::function<void(const EquipRef&)> OnBtnSelectClickedEvent;

    // Fills the row for body position `bodyPart` against the worn piece's power `equipedATK` (0:
    // none). `power` is the piece's own when the caller has it. A kind the table lacks is logged
    // and the row keeps its look.
    void Init(EquipRef data, std::int32_t bodyPart, float equipedATK, float power);
    void Init(EquipRef data, std::int32_t bodyPart, float equipedATK);
    void CreateAttrs();
    // The piece's power at its slot's refining level plus the gems of the row's body position.
    void RefreshATK();
    void BtnSelectClicked();
    const EquipRef& Piece() const { return _equipData; }

    void Start() override;

private:
    void WireButton();

    std::int32_t _bodyPart = 0;
    EquipRef _equipData;
};

class EquipList : public Flint::FlintBehaviour {
public:
    EquipList() = default;
    EquipList(const EquipList& other);
    PLATFORM_CLONABLE(EquipList)

    platform::ui::ChildRef<platform::ui::UiButton> BtnClose;
    platform::ui::ChildRef<platform::ui::UiGrid> EquipGrid;     // while a piece is worn
    platform::ui::ChildRef<platform::ui::UiGrid> EquipGridBig;  // for an empty slot
    platform::ui::ChildRef<platform::GameObject> EquipPref;
    platform::ui::ChildRef<EquipListItem> CurrentEquip;
    // Raised after a change the server accepted, with the piece now worn.
    std::vector<std::function<void(const EquipRef&)>> EquipListItem_OnBtnSelectClickedEvent;
    std::function<void()> OnBtnCloseClicked;

    // Shows the panel and rebuilds it for body position `bodyPart` (0 to 7); `equipData` is the
    // slot's worn piece (an empty record or none for an empty slot).
    void Init(const EquipRef& equipData, std::int32_t bodyPart);
    // The sort key: the piece's power cut toward zero to a signed 32-bit number.
    static std::int32_t GetATK(const Data::EquipData& equipData);
    static std::int32_t GetATK(float power);
    // Pieces with their powers, strongest first by GetATK; equal keys keep their order.
    static void OrderByPower(std::vector<std::pair<EquipRef, float>>& pieces);
    void EquipListItem_OnBtnSelectClickedHander(const EquipRef& data);
    std::int32_t BodyPart() const { return _bodyPart; }

    void Start() override;

private:
    void Wire();
    void Close();

    std::int32_t _bodyPart = 0;
    bool _wired = false;
};

}  // namespace Orvex::Equipment
