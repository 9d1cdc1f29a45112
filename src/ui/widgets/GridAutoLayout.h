// GridAutoLayout: sizes the cells of a grid from a content widget (items per line from the grid, lines
// from _limit) and puts the grid at the content's top-left corner, each item in the middle of its cell.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiGrid;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::UI {

class GridAutoLayout : public platform::Behaviour {
public:
    GridAutoLayout() = default;
    GridAutoLayout(const GridAutoLayout& other)
        : platform::Behaviour(other), _content(other._content), _limit(other._limit) {}
    PLATFORM_CLONABLE(GridAutoLayout)

    void Excute();
    void Start() override { Excute(); }

    platform::WeakRef<platform::ui::UiWidget> _content;
    int _limit = 1;

private:
    platform::WeakRef<platform::ui::UiGrid> _grid;
};

}  // namespace Orvex::UI
