// TowerOfflineRewardMenu ("TowerOfflineReward"): what the tower party achieved while the player was
// away: the span, the monsters knocked down, and the experience, boxes and floors when there are
// any. Closes on its button or by itself 3 seconds after any loading menu has gone. Main thread.
#pragma once

#include "platform/base/Color.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Message {
class TowerResponseMsg;
}
namespace Orvex::UI {
class UIJointCenter;
}

namespace Orvex::Tower {

class TowerOfflineRewardMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TowerOfflineReward";
    static constexpr float CloseAfterSeconds = 3.0f;

    TowerOfflineRewardMenu() = default;
    TowerOfflineRewardMenu(const TowerOfflineRewardMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TowerOfflineRewardMenu)

    static void Register();

    void OnAwake() override;
    // Fills the lines from the offline settlement and starts the timed close; returns at once.
    void Initialize(const Message::TowerResponseMsg& msg);

    platform::ui::UiButton* _btnReturn = nullptr;
    platform::ui::UiLabel* _offlineTime = nullptr;
    platform::ui::UiLabel* _offlineFloor = nullptr;
    platform::ui::UiLabel* _rewardExp = nullptr;
    platform::ui::UiLabel* _rewardBox = nullptr;
    platform::ui::UiLabel* _monsterCount = nullptr;
    platform::GameObject* _rewardExpGo = nullptr;
    platform::GameObject* _rewardBoxGo = nullptr;
    UI::UIJointCenter* _center = nullptr;
    platform::Color _numColor{0.30f, 0.85f, 0.25f, 1.0f};

private:
    platform::Routine CloseAfterLoading();
};

}  // namespace Orvex::Tower
