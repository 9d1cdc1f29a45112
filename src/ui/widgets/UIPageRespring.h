// UIPageRespring: turns a horizontal scroll view holding one grid per page into a pager: after a drag
// it springs to the current, next or previous page and publishes the current page (1-based).
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiGrid;
class UiPanel;
class UiScrollView;
}  // namespace platform::ui

namespace Orvex::UI {

class UIPageRespring : public Flint::FlintBehaviour {
public:
    UIPageRespring() = default;
    UIPageRespring(const UIPageRespring& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(UIPageRespring)

    void Init();
    void PageTo(int page);
    void UpdatePages();
    void OnDragFinished();
    void RespringToPageLeft(int page);
    static float GetGridWidth(const platform::ui::UiGrid& grid);
    float GetPreviousTotalWidth(int page) const;
    int GridCount() const { return static_cast<int>(_grids.size()); }

    void Awake() override { Init(); }

    platform::rx::ReactiveProperty<int> CurrentPage{0};

private:
    std::vector<platform::WeakRef<platform::ui::UiGrid>> ActiveGrids() const;
    bool Horizontal() const;

    std::vector<platform::WeakRef<platform::ui::UiGrid>> _grids;
    platform::WeakRef<platform::ui::UiPanel> _panel;
    platform::WeakRef<platform::ui::UiScrollView> _scrollView;
    platform::Vector3 _originPanelPosition;
    bool _initialized = false;
};

}  // namespace Orvex::UI
