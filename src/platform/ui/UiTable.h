// Lays its children out in a table whose column widths and row heights follow the widgets of each
// child (not a fixed cell size): `Columns` per row (0: one row), rows going down or up, each child
// aligned in its cell by CellAlignment, with padding around cells and the block placed around the
// table's pivot.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiCallback.h"

namespace platform::ui {

class UiTable : public Behaviour {
public:
    enum class Direction { Down, Up };
    enum class Sorting { None, Alphabetic, Custom };
    using Comparison = std::function<bool(const Transform* a, const Transform* b)>;

    UiTable() = default;
    UiTable(const UiTable& other);
    PLATFORM_CLONABLE(UiTable)

    int Columns() const { return columns_; }
    void SetColumns(int columns) { columns_ = columns < 0 ? 0 : columns; }
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction) { direction_ = direction; }
    Sorting GetSorting() const { return sorting_; }
    void SetSorting(Sorting sorting) { sorting_ = sorting; }
    Pivot GetPivot() const { return pivot_; }
    void SetPivot(Pivot pivot) { pivot_ = pivot; }
    Pivot CellAlignment() const { return cellAlignment_; }
    void SetCellAlignment(Pivot alignment) { cellAlignment_ = alignment; }
    Vector2 Padding() const { return padding_; }
    void SetPadding(Vector2 padding) { padding_ = padding; }
    bool HideInactive() const { return hideInactive_; }
    void SetHideInactive(bool hide) { hideInactive_ = hide; }
    bool KeepWithinPanel() const { return keepWithinPanel_; }
    void SetKeepWithinPanel(bool keep) { keepWithinPanel_ = keep; }

    Comparison OnCustomSort;
    UiCallback<> OnReposition;
    bool RepositionNow = false;

    std::vector<Transform*> GetChildList() const;
    void Reposition();

    void Start() override;
    void Update() override;

private:
    int columns_ = 0;
    Direction direction_ = Direction::Down;
    Sorting sorting_ = Sorting::None;
    Pivot pivot_ = Pivot::TopLeft;
    Pivot cellAlignment_ = Pivot::TopLeft;
    Vector2 padding_;
    bool hideInactive_ = true;
    bool keepWithinPanel_ = false;
};

}  // namespace platform::ui
