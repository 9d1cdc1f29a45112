// The hero's fashions: EquipListFashion, the list of one fashion slot with the worn fashion above
// the owned ones of that slot, where a row's button puts a fashion on or takes the worn one off;
// EquipListFashionItem, one row; EquipMenuFashionLayer, the fashion tab of "EquipMenu" listing the
// owned fashions not worn. Every part may be absent from a template.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class FashionData;
}

namespace Orvex::Equipment {

using FashionRef = std::shared_ptr<Data::FashionData>;

class EquipListFashionItem : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t TakeOffTextId = 10390;  // "卸下"
    static constexpr std::int32_t PutOnTextId = 10391;    // "穿上"

    EquipListFashionItem() = default;
    EquipListFashionItem(const EquipListFashionItem& other);
    PLATFORM_CLONABLE(EquipListFashionItem)

    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _desc;
    platform::ui::ChildRef<platform::ui::UiLabel> _partName;
    platform::ui::ChildRef<platform::ui::UiLabel> _buff;
    platform::ui::ChildRef<platform::GameObject> _btnSelect;  // its first child holds the label
    std::function<void(const FashionRef&)> OnBtnSelectClickedEvent;

    // Fills the row; `isEquipped` labels the button "卸下", else "穿上". A fashion without Show
    // row leaves the row as it was.
    void Init(FashionRef data, std::int32_t bodyPart, bool isEquipped);
    void BtnSelectClicked();
    const FashionRef& Fashion() const { return _fashionData; }

private:
    FashionRef _fashionData;
    bool _wired = false;
};

class EquipListFashion : public Flint::FlintBehaviour {
public:
    EquipListFashion() = default;
    EquipListFashion(const EquipListFashion& other);
    PLATFORM_CLONABLE(EquipListFashion)

    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;
    platform::ui::ChildRef<platform::ui::UiButton> _btnGotoShop;
    platform::ui::ChildRef<platform::GameObject> _pref;
    platform::ui::ChildRef<EquipListFashionItem> _currentPref;
    platform::ui::ChildRef<platform::GameObject> _noItemSprite;
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;     // while a fashion is worn
    platform::ui::ChildRef<platform::ui::UiGrid> _gridBig;  // for an empty slot
    // Raised after a change the server accepted, with the row's fashion.
    std::function<void(const FashionRef&)> FashionItem_OnBtnSelectClickedEvent;
    std::function<void()> OnBtnCloseClicked;

    // Shows and rebuilds the list of fashion slot position `bodyPart` (0 to 3); `equipData` is
    // the slot's worn record (ID 0, or none, when nothing is worn).
    void Init(const FashionRef& equipData, std::int32_t bodyPart);
    void EquipListItem_OnBtnSelectClickedHander(const FashionRef& data);
    void BtnGotoShopClicked();
    std::int32_t BodyPart() const { return _bodyPart; }

    void Start() override;

private:
    void Wire();
    void Close();

    std::int32_t _bodyPart = 0;
    bool _wired = false;
};

class EquipMenuFashionLayer : public Flint::FlintBehaviour {
public:
    static constexpr const char* NoFashionLabel = "你还没有任何时装呢~";

    EquipMenuFashionLayer() = default;
    EquipMenuFashionLayer(const EquipMenuFashionLayer& other);
    PLATFORM_CLONABLE(EquipMenuFashionLayer)

    platform::ui::ChildRef<platform::ui::UiGrid> Grid;
    platform::ui::ChildRef<platform::GameObject> ItemPref;  // "txt" label, "icon" sprite
    platform::ui::ChildRef<platform::GameObject> NoPropSprite;
    platform::ui::ChildRef<platform::ui::UiLabel> NoPropLabel;

    platform::Routine CreatItems();

    void Start() override;
};

}  // namespace Orvex::Equipment
