// EquipMenuLogic ("EquipMenu"): the hero's bag, a tabbed menu whose tab toggles (group 11, each
// named with the index of the layer it shows) switch its layers. Layer 0 is the equipment bag:
// the unworn pieces by rank with a quality filter, select-all, the bag count and its expansion,
// the melting material with the shortcut to the smithy, and the auto-sell settings. Layers 1 (gems,
// GemLayer), 2 (props, PropsLayer) and 3 (fashion) run themselves; a layer the template lacks is
// skipped. The bag is built once per menu.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiScrollView;
class UiToggle;
}  // namespace platform::ui

namespace Orvex::Equipment {

class AutoSellMenu;
class EquipItem;

class EquipMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "EquipMenu";
    static constexpr int TabGroup = 11;
    static constexpr std::int32_t EmptyBagTextId = 10394;   // "你还没有任何装备呢~"
    static constexpr std::int32_t SelectAllTextId = 10395;  // "全选"
    static constexpr std::int32_t CancelTextId = 10399;     // "取消"
    static constexpr std::int32_t ExpandAskTextId = 10397;  // "是否使用{0}{1}将背包上限扩充10格？"
    static constexpr std::int32_t ExpandedTextId = 10398;  // "背包上限扩充成功"
    static constexpr std::int32_t MaxBagExpansions = 10;

    EquipMenuLogic() = default;
    EquipMenuLogic(const EquipMenuLogic& other);
    PLATFORM_CLONABLE(EquipMenuLogic)
    ~EquipMenuLogic() override;

    std::vector<platform::ui::ChildRef<platform::ui::UiToggle>> BtnTabs;
    std::vector<platform::ui::ChildRef<platform::GameObject>> Layers;
    platform::ui::ChildRef<platform::GameObject> BtnFilter;
    platform::ui::ChildRef<platform::GameObject> BtnSelectAll;
    platform::ui::ChildRef<platform::GameObject> BtnMelting;
    platform::ui::ChildRef<platform::GameObject> BtnBack;
    platform::ui::ChildRef<platform::GameObject> BtnUnmountAll;
    platform::ui::ChildRef<platform::GameObject> BtnGemCompose;
    platform::ui::ChildRef<platform::GameObject> BtnBagExpand;
    std::vector<platform::ui::ChildRef<platform::GameObject>> BtnClose;
    platform::ui::ChildRef<platform::GameObject> FilterMenu;
    platform::ui::ChildRef<platform::ui::UiLabel> BagContent;
    platform::ui::ChildRef<platform::ui::UiLabel> MeltingCount;
    platform::ui::ChildRef<platform::ui::UiLabel> NoItemLabel;
    platform::ui::ChildRef<platform::ui::UiScrollView> Sv;
    platform::ui::ChildRef<platform::ui::UiGrid> EquipGrid;
    platform::ui::ChildRef<platform::GameObject> EquipPref;
    platform::ui::ChildRef<platform::GameObject> NoItemSprite;
    platform::ui::ChildRef<AutoSellMenu> _autoSell;
    platform::ui::ChildRef<platform::GameObject> _btnSellSetting;

    // The tab shown at the start, clamped to the tabs; call before the menu starts.
    void SetStartingTab(std::int32_t index);
    std::int32_t StartingTab() const { return _initTab; }
    void ShowMask(bool show);

    void ResetSelectStatus();
    platform::Routine Filter();
    void OnTabChange();
    void OnBtnFilterClicked();
    void OnBtnFilterTypeToggle(platform::GameObject* button);
    void OnBtnSelectAllClicked();
    void OnBtnMeltingClicked();
    void OnBtnGemComposeClicked();
    platform::Routine BagExpand();
    platform::Routine ClearObjs(std::vector<std::uint32_t> qualities, bool all);

    // The bag's cells by rank, each in creation order.
    const std::map<std::uint32_t, std::vector<platform::WeakRef<EquipItem>>>& ClassifiedEquips()
        const {
        return _classifiedEquips;
    }
    const std::array<bool, 5>& Conditions() const { return _conditions; }
    bool IsSelected() const { return _isSelected; }
    platform::ui::UiToggle* CurrentTab() const { return _currentTog.Get(); }

    void onStart() override;
    void OnDestroy() override;

private:
    void AddClickEvent();
    void InitEquipsLayer();
    void SetSelectAllText(std::int32_t textId);
    void ShowTabLook(platform::ui::UiToggle* toggle, bool selected);
    platform::GameObject* LayerAt(std::size_t index) const;

    std::map<std::uint32_t, std::vector<platform::WeakRef<EquipItem>>> _classifiedEquips;
    std::array<bool, 5> _conditions{};
    std::int32_t _initTab = 0;
    platform::WeakRef<platform::ui::UiToggle> _currentTog;
    bool _isSelected = false;
    bool _bagBuilt = false;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Equipment
