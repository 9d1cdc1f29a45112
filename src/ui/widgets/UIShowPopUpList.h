// UIShowPopUpList: a drop-down list of prepared entries, with a copy of the chosen entry shown in its
// closed box; every structural change closes an open list. Closed, its entries are faded out and
// take no taps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiWidget;
}

namespace Orvex::UI {

class UIShowPopUpItem;

class UIShowPopUpList : public platform::Behaviour {
public:
    using ItemSelected = std::function<void(UIShowPopUpItem*)>;

    UIShowPopUpList() = default;
    UIShowPopUpList(const UIShowPopUpList& other)
        : platform::Behaviour(other),
          _dropDownHolder(other._dropDownHolder),
          _downBg(other._downBg),
          _downTag(other._downTag) {}
    PLATFORM_CLONABLE(UIShowPopUpList)

    // Only the first call has an effect.
    void Init(const std::vector<UIShowPopUpItem*>& items, std::int32_t startIndex,
              ItemSelected onItemSelected);
    // Clamped to the entries there are: a new entry never goes after the last one.
    void InsertOneItem(UIShowPopUpItem* item, std::int32_t insertIndex, bool selectInsert);
    void RemoveItem(UIShowPopUpItem* item);
    void SetActiveItem(std::int32_t index);
    void Show();
    void Hide();
    void SetOnItemSelected(ItemSelected callback) { _onItemSelected = std::move(callback); }
    UIShowPopUpItem* ActiveItem() const { return _activeItem.Get(); }
    bool IsPopup() const { return isPopup; }
    int IndexOf(const UIShowPopUpItem* item) const;
    UIShowPopUpItem* ItemAt(int index) const;

    void Start() override;

    platform::WeakRef<platform::GameObject> _dropDownHolder;
    platform::WeakRef<platform::ui::UiWidget> _downBg;
    platform::WeakRef<platform::GameObject> _downTag;

private:
    void Prepare(UIShowPopUpItem* item);
    void OnItemClick(UIShowPopUpItem* item);

    platform::WeakRef<UIShowPopUpItem> _activeItem;
    std::int32_t _activeIndex = -1;
    bool isPopup = false;
    std::vector<platform::WeakRef<UIShowPopUpItem>> _allItems;
    bool _inited = false;
    ItemSelected _onItemSelected;
};

}  // namespace Orvex::UI
