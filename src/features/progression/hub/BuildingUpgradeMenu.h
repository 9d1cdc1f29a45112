// BuildingUpgradeMenu ("BuildingUpgradeMenu", opened with the building id): the describe page of one
// upgradable building: its level, what this and the next level give, the stored production with the
// collect button, the next upgrade's condition, price and duration, a running upgrade's countdown
// with its early-finish price, and the storage expansion. The building's function menu is loaded
// beside it and shares its tab bar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/SerialDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiProgressBar;
class UiButton;
}  // namespace platform::ui

namespace Orvex::Data {
class BuildingData;
}

namespace Orvex::UI {
class TabFunctionMenu;
class RedPointHelper;
class UITab;
class ItemBox;
}  // namespace Orvex::UI

namespace Orvex::Hub {

class BuildingAttribute;

// The price rules of the page, shared with the local server's checks.
namespace BuildingPrices {
// 30 coins for each started half hour left; nothing once no time is left.
std::int64_t FinishCost(platform::TimeSpan left);
// The first production row: its title text id and its value text.
struct ProductionLine {
    std::int32_t TitleId;
    std::string Value;
};
ProductionLine Production(std::uint32_t buildingId, float output, bool japanese);
}  // namespace BuildingPrices

class BuildingUpgradeMenu final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BuildingUpgradeMenu";
    static constexpr std::size_t kRows = 3;

    BuildingUpgradeMenu() = default;
    BuildingUpgradeMenu(const BuildingUpgradeMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(BuildingUpgradeMenu)

    // The function menu of a building id; empty for one without.
    static const char* FunctionMenuName(std::uint32_t buildingId);

    using MenuBase::Init;
    platform::Routine Init(Param param) override;
    void OnAwake() override;
    void OnMenuFocusChange(bool focused) override;

    void TabToFunction();
    void TabToFunction2();
    void TabToFunction3();
    void TabToDescribe();

    void ShowBuildingDetail(std::uint32_t id, std::uint32_t level, std::int32_t expandTimes);
    void RefreshUpgradeCondition();
    void ShowLeftTime();
    void StartRewardObserver();
    void ShowRewardProgress();
    platform::Routine UpgradeBuilding();
    platform::Routine FinishUpgrade();
    platform::Routine ExpandBag();
    void Collect();

    UI::TabFunctionMenu* FunctionMenu() const { return _functionMenu.Get(); }
    std::uint32_t BuildingId() const { return _buildingId; }

    platform::Color ColorInsufficient{1, 0.2f, 0.2f, 1};
    platform::Color ColorSufficient{0.2f, 1, 0.2f, 1};
    platform::Color ColorNormal{1, 1, 1, 1};

    // Widgets, found by these names under the menu.
    platform::WeakRef<platform::ui::UiLabel> Title, MaxLevelDescription, btnUpgradeLabel;
    platform::WeakRef<platform::GameObject> NextLevel, MaxLevelGo;
    platform::WeakRef<platform::GameObject> btnReturn, btnUpgrade, btnGet, _btnFinish, _btnAdd;
    platform::WeakRef<UI::RedPointHelper> FunctionRedPoint, Function2RedPoint, Function3RedPoint,
        DescribeRedPoint, UpgradeRedPoint, RewardRedPoint;
    platform::WeakRef<UI::UITab> TabDescribe, TabFunction, TabFunction2, TabFunction3;
    std::vector<platform::WeakRef<BuildingAttribute>> _currentFunc, _nextFunc;
    platform::WeakRef<UI::ItemBox> _reward;
    platform::WeakRef<platform::ui::UiLabel> _productCount;
    platform::WeakRef<platform::ui::UiProgressBar> _productProgress;
    platform::WeakRef<platform::ui::UiLabel> _upgradeCondition, _upgradeCost, _upgradeTime;
    platform::WeakRef<platform::ui::UiLabel> _leftUpgradeTime, _finishCost;
    platform::WeakRef<platform::ui::UiProgressBar> _upgradeProgress;
    platform::WeakRef<platform::GameObject> _upgradeConditionGo, _upgradeProgressGo;
    platform::WeakRef<platform::GameObject> _productionGo, _noProductionGo, _functionGo;

private:
    platform::Routine PrepareFunctionMenu(std::uint32_t id);
    void Link(UI::TabFunctionMenu& menu);
    void LockTab(const platform::WeakRef<UI::UITab>& tab, std::int64_t flag);
    // Fills `rows` from the level row `level`: description, production title and capacity.
    void FillRows(std::vector<platform::WeakRef<BuildingAttribute>>& rows, std::uint32_t level,
                  bool current);
    void OnClick(platform::GameObject* button, void (BuildingUpgradeMenu::*action)());
    void SetButtonEnabled(platform::GameObject* button, bool enabled);
    void Run(platform::Routine (BuildingUpgradeMenu::*operation)());

    platform::WeakRef<UI::TabFunctionMenu> _functionMenu;
    std::shared_ptr<Data::BuildingData> _building;
    std::uint32_t _buildingId = 0;
    bool _isInit = false;
    bool _addHidden = false;
    platform::rx::SerialDisposable _rewardTimer, _costObservable, _upgradeTimer;
};

}  // namespace Orvex::Hub
