// RaidTeam: the raid menu's room pane while the room waits (LFG): title, recommended team, the time
// the room may still wait, the captain's and the members' cards with the tank mark, the captain's
// loadout selector, the boss preview, and leave, dissolve, invite and enter. Drawn from the player's
// room; widgets are found by name when the pane wakes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Hero {
class ConfigSelector;
}
namespace Orvex::UI {
class UIShowPopUpItem;
}

namespace Orvex::Raid {

class GroupRaidTeammateBox;
class ShowRaidMonster;

class RaidTeam : public Flint::FlintBehaviour {
public:
    static constexpr int kTeammateBoxes = 3;

    RaidTeam() = default;
    RaidTeam(const RaidTeam& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(RaidTeam)

    void Awake() override;
    void OnDestroy() override;

    void Init();
    // The player has a room whose captain is the player.
    static bool IsCaptain();
    void ShowLeftTime();
    void MarkTank();
    void OnInviteClicked();
    void OnSelect(UI::UIShowPopUpItem* item);
    void OnEnterClick();
    void EnterGame();
    void StartGame();

    platform::WeakRef<platform::GameObject> _btnLeave, _btnEnter, _btnDissolve, _btnShowMonster;
    platform::WeakRef<platform::ui::UiLabel> _title, _recommendTeam, _leftTime;
    platform::WeakRef<ShowRaidMonster> _allMonsters;
    platform::WeakRef<GroupRaidTeammateBox> _captainBox;
    std::array<platform::WeakRef<GroupRaidTeammateBox>, kTeammateBoxes> _teammateBoxes;
    platform::WeakRef<Hero::ConfigSelector> _selector;
    platform::WeakRef<platform::GameObject> _invite;  // the invitation panel

    // Opens the invitation panel of a pane; unset: logged, nothing opens.
    static inline std::function<void(RaidTeam&)> ShowInvite;

private:
    void Bind();
    bool _bound = false;
    platform::rx::Disposable _timer;
};

}  // namespace Orvex::Raid
