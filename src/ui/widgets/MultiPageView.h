// MultiPageView: fills pages of a fixed number of items, adding page grids by copying the first one,
// re-sorting items on request and paging through its UIPageRespring.
#pragma once

#include <functional>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiGrid;
}

namespace Orvex::UI {

class UIPageRespring;

class MultiPageView : public Flint::FlintBehaviour {
public:
    MultiPageView() = default;
    MultiPageView(const MultiPageView& other)
        : Flint::FlintBehaviour(other),
          GridView(other.GridView),
          _itemCountPerPage(other._itemCountPerPage),
          _spacePerItem(other._spacePerItem) {}
    PLATFORM_CLONABLE(MultiPageView)

    int ItemCountPerPage() const { return _itemCountPerPage; }
    void SetItemCountPerPage(int count);
    int SpacePerItem() const { return _spacePerItem; }
    void SetSpacePerItem(int space);

    // Raises when there is no grid to copy or no grid view.
    void AddItem(platform::GameObject* item, bool reposition = false);
    void Reposition();
    void Resort();
    void SwitchTo(int index);
    void PageTo(int page);
    UIPageRespring* PageRespring() const { return pageRespring.Get(); }

    void Awake() override;

    platform::WeakRef<platform::GameObject> GridView;
    std::vector<platform::WeakRef<platform::ui::UiGrid>> Grids;
    std::function<int(platform::GameObject*)> SortMethod;

private:
    void SetUp();

    int _itemCountPerPage = 1;
    int _spacePerItem = 100;
    int pageSpace = 0;
    std::vector<platform::WeakRef<platform::GameObject>> items;
    platform::WeakRef<UIPageRespring> pageRespring;
    bool initialized = false;
};

}  // namespace Orvex::UI
