// TestTowerMenuLogic ("TestTowerMenu"): the tower mode's entrance. Each opening logs the tower
// character in; the menu is wired once a tower character exists (a refused first login shows the
// server's message and closes the menu instead). It counts down every second to the weekly reset,
// shows the finished week's result with its reward draw, switches the tab layers, and enters the
// tower battle: the offline settlement first, then the map loading menu, the battle, and the offline
// reward menu once the loading has ended. TestTowerBattleMenuLogic ("TestTowerBattleMenu") is the
// small menu over the running tower battle with the same tabs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "features/idle/tower/TowerTabs.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Message {
class TowerLoginMsg;
class TowerResponseMsg;
}  // namespace Orvex::Message

namespace Orvex::Tower {

class TestTowerTestLayer;

class TestTowerMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TestTowerMenu";
    static constexpr std::int32_t ContinueText = 10563;          // "继续试炼"
    static constexpr std::int32_t StartText = 10564;             // "开始试炼"
    static constexpr std::int32_t DrawNowText = 10565;           // "马上抽奖"
    static constexpr std::int32_t OkText = 10566;                // "确定"
    static constexpr std::uint32_t LastWeekRewardItem = 108001;  // the last-week panel's icon
    static constexpr std::uint32_t TowerDrawPage = 9;

    TestTowerMenuLogic() = default;
    TestTowerMenuLogic(const TestTowerMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TestTowerMenuLogic)
    ~TestTowerMenuLogic() override;

    void OnAwake() override;
    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void AddClickEvent();
    void OnTabChange();
    void EnterGame();
    void OnBtnEternalBlessingClicked();
    void OnGetReward();
    // Opens "TowerUpperBar" in the global group.
    static platform::Routine ShowTowerUpperBar();
    // The same once the battle is in front (a resumed one comes back behind a mask).
    static platform::Routine ShowTowerUpperBarInFront();
    // The countdown label's text now.
    void RedrawCountdown();
    // The login step: the enter button's text and the finished week's panel.
    void OnLogin(const Message::TowerLoginMsg& reply);

    TowerTabs _tabs;
    TestTowerTestLayer* _testTowerLayer = nullptr;
    platform::GameObject* _eternalBlessingMenu = nullptr;
    platform::GameObject* _lastWeekMenu = nullptr;
    platform::GameObject* _lastWeekReward = nullptr;
    platform::GameObject* _buffReward = nullptr;
    platform::GameObject* _doBetterNext = nullptr;
    platform::ui::UiButton* _btnBack = nullptr;
    platform::ui::UiButton* _btnEternalBlessing = nullptr;
    platform::ui::UiButton* _btnContinueTest = nullptr;
    platform::ui::UiButton* _lastWeekBtnSure = nullptr;
    platform::ui::UiLabel* _remainingTime = nullptr;
    platform::ui::UiLabel* _lastWeekFloor = nullptr;
    platform::ui::UiSprite* _rewardIcon = nullptr;
    platform::ui::UiSprite* _buffIcon = nullptr;
    platform::ui::UiLabel* _rewardBuffName = nullptr;
    platform::ui::UiLabel* _rewardBuffDesc = nullptr;
    platform::ui::UiLabel* _btnLastWeekSureLabel = nullptr;
    platform::ui::UiLabel* _btnContinueTestLabel = nullptr;
    std::shared_ptr<const Message::TowerLoginMsg> _msg;
    bool _isdrawn = true;

private:
    void OnLoginRefused(const std::string& message);
    // The settlement's success: the loading menu, the battle, then the offline reward menu.
    static platform::Routine StartTowerBattle(
        std::shared_ptr<const Message::TowerResponseMsg> reply);

    std::string _dayWord;
    bool _refused = false;
    bool _wired = false;
};

class TestTowerBattleMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TestTowerBattleMenu";

    TestTowerBattleMenuLogic() = default;
    TestTowerBattleMenuLogic(const TestTowerBattleMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TestTowerBattleMenuLogic)

    void OnAwake() override;
    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void AddClickEvent();
    void OnTabChange() { _tabs.OnTabChange(); }

    TowerTabs _tabs;
    TestTowerTestLayer* _testTowerLayer = nullptr;
    platform::ui::UiButton* _btnBack = nullptr;
};

}  // namespace Orvex::Tower
