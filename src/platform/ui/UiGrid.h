// Lays its children out in cells of a fixed size: in rows (Horizontal) or columns (Vertical) of at most
// MaxPerLine cells, or snapped to the nearest cell (CellSnap), in child order or sorted by name (as
// text, so "10" comes before "2"), by position or by an installed comparison; the whole block is
// placed around the grid's pivot. Reposition runs at start, on request, or when RepositionNow is set.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Pivot.h"
#include "platform/ui/UiCallback.h"

namespace platform::ui {

class UiGrid : public Behaviour {
public:
    enum class Arrangement { Horizontal, Vertical, CellSnap };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };
    // True when `a` goes before `b`.
    using Comparison = std::function<bool(const Transform* a, const Transform* b)>;

    UiGrid() = default;
    UiGrid(const UiGrid& other);
    PLATFORM_CLONABLE(UiGrid)

    Arrangement GetArrangement() const { return arrangement_; }
    void SetArrangement(Arrangement arrangement) { arrangement_ = arrangement; }
    Sorting GetSorting() const { return sorting_; }
    void SetSorting(Sorting sorting) { sorting_ = sorting; }
    Pivot GetPivot() const { return pivot_; }
    void SetPivot(Pivot pivot) { pivot_ = pivot; }
    // 0: one line of any length.
    int MaxPerLine() const { return maxPerLine_; }
    void SetMaxPerLine(int count) { maxPerLine_ = count < 0 ? 0 : count; }
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }
    void SetCellSize(float width, float height);
    bool HideInactive() const { return hideInactive_; }
    void SetHideInactive(bool hide) { hideInactive_ = hide; }
    // Keeps the content inside the scroll view's panel after each reposition.
    bool KeepWithinPanel() const { return keepWithinPanel_; }
    void SetKeepWithinPanel(bool keep) { keepWithinPanel_ = keep; }

    Comparison OnCustomSort;
    // Sorts the whole list at once in place of OnCustomSort (Custom sorting), so that what each
    // comparison would look up can be looked up once per cell.
    std::function<void(std::vector<Transform*>& cells)> OnSortList;
    UiCallback<> OnReposition;
    // Reposition at the next update.
    bool RepositionNow = false;

    // The children laid out, in layout order (inactive ones left out when hidden).
    std::vector<Transform*> GetChildList() const;
    Transform* GetChild(int index) const;
    int GetIndex(const Transform* child) const;
    // Makes `child` a child of the grid and lays out again.
    void AddChild(Transform* child);
    // Takes a child off (making it a root of the scene) and lays out again; false when it was none.
    bool RemoveChild(Transform* child);

    void Reposition();

    void Start() override;
    void Update() override;

private:
    Arrangement arrangement_ = Arrangement::Horizontal;
    Sorting sorting_ = Sorting::None;
    Pivot pivot_ = Pivot::TopLeft;
    int maxPerLine_ = 0;
    float cellWidth_ = 200.0f;
    float cellHeight_ = 200.0f;
    bool hideInactive_ = false;
    bool keepWithinPanel_ = false;
};

}  // namespace platform::ui
