// The gem picker of an equipment socket: every gem in the bag, of every family, highest level
// first; the socket's own gem sits in a fixed cell above the list ("take off") and leaves the list.
// Choosing a cell hands its gem id to the owner (the slot panel, which sends the insert) and
// closes the picker; the picker itself sends nothing. Every part may be absent from a template.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiScrollView;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Equipment {

// One gem cell of the picker, also its fixed cell. The choose button's children "txt" (caption),
// "disable" and "enable" (its two looks) are found by name.
class GemSelectItem : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t TakeOffTextId = 10390;  // "卸下"
    static constexpr std::int32_t EquipTextId = 10924;    // "装备上"

    GemSelectItem() = default;
    GemSelectItem(const GemSelectItem& other);
    PLATFORM_CLONABLE(GemSelectItem)

    platform::ui::ChildRef<platform::ui::UiSprite> Bg;
    platform::ui::ChildRef<platform::ui::UiSprite> Icon;
    platform::ui::ChildRef<platform::ui::UiLabel> Name;
    platform::ui::ChildRef<platform::ui::UiLabel> Count;
    platform::ui::ChildRef<platform::ui::UiLabel> Effect;
    platform::ui::ChildRef<platform::ui::UiLabel> Effect2;
    platform::ui::ChildRef<platform::ui::UiButton> BtnSelect;
    std::function<void(std::uint32_t)> OnBtnSelectClicked;

    // Fills the cell; `isSelected` marks the socket's own gem. A gem the bag holds no record of
    // takes only its caption and keeps the rest of what the cell showed; the count follows only
    // the gem of the latest Init.
    void Init(std::uint32_t gemKey, bool isSelected);
    std::uint32_t GemKey() const { return _gemKey; }

    void Start() override;
    void OnDestroy() override;

private:
    void WireButton();

    std::uint32_t _gemKey = 0;
    platform::rx::Disposable _countDis;
};

class GemSelect : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t NoExcludedGem = 9999999;  // an id no item has

    GemSelect() = default;
    GemSelect(const GemSelect& other);
    PLATFORM_CLONABLE(GemSelect)

    // The shorter list (a gem in the socket: room goes to the fixed cell) and the taller one.
    platform::ui::ChildRef<platform::ui::UiScrollView> Sv;
    platform::ui::ChildRef<platform::ui::UiScrollView> SvBig;
    platform::ui::ChildRef<platform::ui::UiGrid> Grid;
    platform::ui::ChildRef<platform::ui::UiGrid> GridBig;
    platform::ui::ChildRef<platform::GameObject> ItemPref;  // hidden; list cells are its clones
    platform::ui::ChildRef<GemSelectItem> EquipedGem;
    platform::ui::ChildRef<platform::GameObject> NoGem;
    platform::ui::ChildRef<platform::GameObject> Veil;  // beside the picker: a tap there closes it
    platform::ui::ChildRef<platform::ui::UiButton> BtnClose;
    std::function<void(std::uint32_t)> GemItem_OnBtnSelectClicked;
    std::function<void()> OnBtnCloseClicked;

    // Shows the picker for the socket's gem value (0: empty) and rebuilds its lists from the bag.
    void Init(const std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>& gemData);

    void Start() override;

private:
    void Wire();
    void GemItem_BtnSelectClicked(std::uint32_t gemKey);
    void Close();
    platform::Routine ResetScrollNextFrame(platform::WeakRef<platform::ui::UiScrollView> view);
};

}  // namespace Orvex::Equipment
