// SummonInfo: the odds panel of the draw menu. For the pool of the page on show it lists each draw
// type with its chance, and the legendary, epic and rare supporters the pool gives as rows of five
// supporter cells, a tap on one opening its detail. Rows ("LineD0", "LineF0", "LineH0", ...) outlive
// a fill: a later one reuses them in order and hides the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform {
class Prefab;
}
namespace platform::ui {
class UiLabel;
class UiTable;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Draw {

class IDrawUI;

class SummonInfo : public Flint::FlintBehaviour {
public:
    using Lines = std::vector<platform::WeakRef<platform::GameObject>>;

    static constexpr int CellsPerLine = 5;
    static constexpr int RowHeight = 33;  // of the odds list, two entries a row

    SummonInfo() = default;
    SummonInfo(const SummonInfo& other);
    PLATFORM_CLONABLE(SummonInfo)

    std::shared_ptr<platform::Prefab> _summonInfoLinePrefab;   // a row, with its own grid
    std::shared_ptr<platform::Prefab> _summonSupporterPrefab;  // a cell: a supporter box
    platform::ui::ChildRef<platform::GameObject> _lineLegendary;
    platform::ui::ChildRef<platform::GameObject> _lineEpic;
    platform::ui::ChildRef<platform::GameObject> _lineRare;
    platform::ui::ChildRef<platform::ui::UiWidget> _bg;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _summonName;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _summonProp;  // as many
    platform::ui::ChildRef<platform::ui::UiTable> _table;
    Lines _legendaryLines, _epicLines, _rareLines;

    // Fills the panel for the pool's id; a pool the draw table lacks raises the table's error
    // ("没有ID为<id>的卡池") before anything changes.
    void Init(const IDrawUI& pool);
    // One section's rows for the supporter ids, five cells a row.
    void ShowLines(Lines& lines, const std::string& lineName,
                   const std::vector<std::uint32_t>& supporters);
    // Lays the table out again one frame after the panel shows.
    platform::Routine Delay();

    void OnEnable() override;

    // The supporter detail menu of a supporter as drawn: level 1, rank 1, skill level 1.
    static void OpenSupporterDetail(std::uint32_t supporterId);

private:
    void Relayout();
};

}  // namespace Orvex::Draw
