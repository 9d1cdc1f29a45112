// The tower menus' talent tab. TowerMenuTalentLayer: one TowerTalentItem cell per talent of the
// talent table (made once, refreshed after each purchase), the next floor where the magic-core
// multiple rises, the rebirth threshold and preview, the week's next first-reach reward, the tower
// coin count, the tower-shop button and the rebirth button with its question, request and
// settlement. The texts follow the floor the tower battle shows. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
class UiScrollView;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneTowerPassiveSkill;
}

namespace Orvex::Tower {

class TowerMenuTalentLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t REBIRTH_SKILL_ID = 7;
    static constexpr std::uint32_t FLOOR_NEXT = 30;
    static constexpr std::uint32_t TowerCoin = 100011;
    static constexpr std::uint32_t TrialCoin = 100090;
    static constexpr std::uint32_t RebirthCoreItem = 100012;  // shows the cores a rebirth gained
    static constexpr std::int32_t MilestoneText = 10569;      // "{0}层——魔核数量翻{1}倍"
    static constexpr std::int32_t RebirthTipText = 10570;  // "...（至少达到{0}层才能重生）"
    static constexpr std::int32_t DoneText = 10571;        // "(已完成)"
    static constexpr std::int32_t NotDoneText = 10572;     // "(未完成)"
    static constexpr std::int32_t RebirthRewardText = 10573;  // "×{0} （{1}倍）"
    static constexpr std::int32_t FirstReachText = 10927;  // "本周第一次到达{0}层时获得试炼奖励:"
    static constexpr std::int32_t RebirthQuestionText =
        10568;  // "目前重生会回到{0}层，是否确定要重生?"
    static constexpr const char* NoWeekFloorText = "30";

    TowerMenuTalentLayer() = default;
    TowerMenuTalentLayer(const TowerMenuTalentLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TowerMenuTalentLayer)

    void Start() override;
    void Reload();
    void ReloadTexts();
    void InitTowerTalents();
    void LoadGrid(bool isAdd);
    void OnShopBtnClicked();
    void OnRebirthBtnClicked();
    // The battle restarted from the new floor, then the settlement of the cores gained; ends once the
    // settlement (and a battle record opened from it) has closed. Outlives the layer.
    static platform::Routine LoadRebirthMenu(double corecount);
    // Leaves the tower for the town's black market on its tower-shop tab.
    static void GotoShop();

    platform::ui::UiLabel* _turnedTimes = nullptr;
    platform::ui::UiLabel* _rebirthReward = nullptr;
    platform::ui::UiLabel* _nextMilepost = nullptr;
    platform::ui::UiLabel* _firstTaskFloor = nullptr;
    platform::ui::UiLabel* _isFinished = nullptr;
    platform::ui::UiLabel* _rebirthTip = nullptr;
    platform::ui::UiLabel* _rewardItemName = nullptr;
    platform::ui::UiLabel* _rewardItemCount = nullptr;
    platform::ui::UiLabel* _test_Coin_Count = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _pref = nullptr;
    platform::ui::UiButton* _btnRebirth = nullptr;
    platform::ui::UiButton* _btnShop = nullptr;
    platform::ui::UiScrollView* _sv = nullptr;
    std::uint32_t _targetFloor = 31;

private:
    void Bind();
    void ReloadWeekReward();
    void ReloadRebirthPreview(float multiple);
};

class TowerTalentItem : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t FloorWord = 10407;      // "层"
    static constexpr std::int32_t PercentFloor = 10574;   // "00%层"
    static constexpr std::int32_t Percent = 10575;        // "%层"
    static constexpr std::int32_t NextLevelText = 10576;  // "下一级:{0}"
    static constexpr std::int32_t NeedFloorText = 10577;  // "需要最高达到{0}层才能升级"
    static constexpr std::int32_t NextFloorWord = 10939;  // "层[ffffff00][-]"

    TowerTalentItem() = default;
    TowerTalentItem(const TowerTalentItem& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TowerTalentItem)

    void Init(std::uint32_t talentKey, const Config::OneTowerPassiveSkill& talentRow);
    void OnUpgradeBtnClicked();

    platform::ui::UiSprite* _icon = nullptr;
    platform::ui::UiLabel* _desc = nullptr;
    platform::ui::UiLabel* _nextDesc = nullptr;
    platform::ui::UiLabel* _cost = nullptr;
    platform::ui::UiLabel* _floortip = nullptr;
    platform::ui::UiLabel* _lv = nullptr;
    platform::ui::UiLabel* _alreadyMax = nullptr;
    platform::ui::UiButton* _upgradeBtn = nullptr;
    std::pair<std::uint32_t, const Config::OneTowerPassiveSkill*> _talent{0, nullptr};
    double _costCount = 0;
    std::function<void()> ReloadAllTalentItems;

private:
    void Bind();
    bool _bound = false;
};

}  // namespace Orvex::Tower
