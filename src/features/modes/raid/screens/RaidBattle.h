// RaidBattle: the raid menu's battle pane while the room's raid runs, passed or failed: the title,
// the state marks, the elapsed time of a running raid, the beaten and failed-at marks per boss, a
// tab per boss that opens that fight's statistics, the rewards the player gets (the captain's or the
// assistant ones), the reward button and the captain's way back into the running battle.
#pragma once

#include <array>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::UI {
class ItemBox;
class UIJointCenter;
class UITab;
}  // namespace Orvex::UI

namespace Orvex::Raid {

class RaidBattle : public Flint::FlintBehaviour {
public:
    static constexpr int kBossSlots = 3;
    static constexpr int kRewardBoxes = 4;
    static constexpr std::int32_t kBossGroup = 3855;

    RaidBattle() = default;
    RaidBattle(const RaidBattle& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(RaidBattle)

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void ShowBattleInfo();
    void ShowTime();
    void GetReward();
    int SelectedMonster() const { return _selectedMonster; }

    platform::WeakRef<platform::GameObject> _inBattle, _success, _failed, _rewardGo;
    platform::WeakRef<platform::ui::UiLabel> _title, _usedTime, _btnRewardText;
    platform::WeakRef<platform::GameObject> _btnReward, _btnRestore;
    platform::WeakRef<UI::UIJointCenter> _monsterCenter;
    std::array<platform::WeakRef<UI::UITab>, kBossSlots> _monsters;
    std::array<platform::WeakRef<UI::ItemBox>, kRewardBoxes> _rewards;
    std::array<platform::WeakRef<platform::GameObject>, kBossSlots> _win, _fail;

private:
    void Bind();
    bool _bound = false;
    platform::rx::Disposable _timer;
    int _selectedMonster = -1;
};

}  // namespace Orvex::Raid
