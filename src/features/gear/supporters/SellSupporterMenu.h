// SellSupporterMenu ("SellSupporterMenu"): the sale of surplus copies. One card per surplus record
// whose supporter may be sold, toggled by a click; running totals of the epic and legendary copies
// selected and of the draw tickets they bring; one request sells the selection, after a question
// when an epic or legendary supporter is in it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/IFilterable.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class SorterAndFilter;
}

namespace Orvex::Supporters {

class SuperfluousSupporterBoxTavern;

class SellSupporterMenu : public UI::MenuBase {
public:
    static constexpr std::int32_t kHighQualityQuestionTextId =
        10800;  // "选中转化有紫色品质以上英雄。是否确认转化？"

    SellSupporterMenu() = default;
    SellSupporterMenu(const SellSupporterMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(SellSupporterMenu)

    // Found by name under the menu ("btnReturn", "btnSubmit", "List" with its sorter, "List/Grid",
    // "List/CardTemplate", "TicketCount", "EpicCount", "LegendCount").
    platform::WeakRef<platform::ui::UiButton> _btnReturn;
    platform::WeakRef<platform::ui::UiButton> _btnSubmit;
    platform::WeakRef<UI::SorterAndFilter> _sorter;
    platform::WeakRef<platform::GameObject> _grid;
    platform::WeakRef<platform::GameObject> _supporterInSellBoxPrefab;
    platform::WeakRef<platform::ui::UiLabel> _ticketCountLabel;
    platform::WeakRef<platform::ui::UiLabel> _epicCountLabel;
    platform::WeakRef<platform::ui::UiLabel> _legendCountLabel;

    platform::Routine Init() override;
    void InitBoxes();
    void OnBoxClick(SuperfluousSupporterBoxTavern* box);
    void OnSetFilter(const UI::IFilterable::QualityFilter& quality,
                     const UI::IFilterable::ElementFilter& element,
                     const UI::IFilterable::CareerFilter& career);
    // The counter of quality 3, 4 or 5; none for any other.
    platform::rx::ReactiveProperty<std::int32_t>* GetObserver(std::int32_t quality);
    void Submit();

    const std::map<std::uint32_t, platform::WeakRef<SuperfluousSupporterBoxTavern>>& Boxes() const {
        return _boxes;
    }
    std::int32_t TicketCount() const { return _ticketCount.Value(); }
    std::int32_t RareCount() const { return _rareCount.Value(); }
    std::int32_t EpicCount() const { return _epicCount.Value(); }
    std::int32_t LegendCount() const { return _legendCount.Value(); }

    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnSelectedChange(SuperfluousSupporterBoxTavern* box, bool selected);
    std::vector<std::uint32_t> SelectedIds() const;

    std::map<std::uint32_t, platform::WeakRef<SuperfluousSupporterBoxTavern>> _boxes;
    std::vector<platform::WeakRef<SuperfluousSupporterBoxTavern>> _activatedBoxes;
    platform::rx::ReactiveProperty<std::int32_t> _ticketCount{0};
    platform::rx::ReactiveProperty<std::int32_t> _rareCount{0};
    platform::rx::ReactiveProperty<std::int32_t> _epicCount{0};
    platform::rx::ReactiveProperty<std::int32_t> _legendCount{0};
    platform::rx::CompositeDisposable _watch;
    std::uint64_t _filterToken = 0;
};

}  // namespace Orvex::Supporters
