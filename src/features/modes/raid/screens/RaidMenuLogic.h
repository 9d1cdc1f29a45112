// RaidMenuLogic ("RaidMenu"): the group raid hub of the main-menu group. It mirrors the player's
// room: the selection pane without a room (the series of the day), the room pane while the room
// waits, the battle pane once its raid started, passed or failed; beside them the team,
// applications (captain of a waiting room only) and room list tabs, and a member's detail card.
// It redraws from the broker's room notices only, also while hidden.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Duel {
class PlayerDetailBox;
}
namespace Orvex::Message {
class GroupRoomInfo;
}
namespace platform::ui {
class UiGrid;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Raid {

class DefaultRaid;
class RaidApplyList;
class RaidBattle;
class RaidRoomList;
class RaidTeam;

class RaidMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "RaidMenu";
    static constexpr std::int32_t kTabGroup = 3854;

    RaidMenuLogic() = default;
    RaidMenuLogic(const RaidMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(RaidMenuLogic)

    void OnAwake() override;
    void OnDestroy() override;
    using MenuBase::Init;
    platform::Routine Init() override;
    void OnBtnClick(platform::GameObject* btn) override;

    // Redraws for the room (none: no room).
    void OnRoomChange(const Message::GroupRoomInfo* roomInfo);
    void OnStatusChange(std::int32_t status);
    void SwitchToSeries(std::uint32_t id);
    void OnLeftArrowClick();
    void OnRightArrowClick();
    void TabToTeam();
    void TabToApply();
    void TabToList();

    std::uint32_t SeriesId() const { return _seriesId; }
    Duel::PlayerDetailBox* PlayerDetail() const { return _playerDetail.Get(); }
    Raid::DefaultRaid* DefaultRiad() const { return _defaultRaid.Get(); }
    Raid::RaidTeam* RaidTeam() const { return _raidTeam.Get(); }
    Raid::RaidBattle* Battle() const { return _raidBattle.Get(); }

    platform::WeakRef<Raid::DefaultRaid> _defaultRaid;
    platform::WeakRef<platform::GameObject> _btnLeftArrow, _btnRightArrow, _btnReturn;
    platform::WeakRef<Raid::RaidTeam> _raidTeam;
    platform::WeakRef<UI::UITab> _tabTeam, _tabApply, _tabList;
    platform::WeakRef<platform::ui::UiGrid> _tabGrid;
    platform::WeakRef<RaidRoomList> _roomList;    // on the list tab's page
    platform::WeakRef<RaidApplyList> _applyList;  // on the applications tab's page
    platform::WeakRef<Duel::PlayerDetailBox> _playerDetail;
    platform::WeakRef<Raid::RaidBattle> _raidBattle;

private:
    void Relay();
    std::uint32_t _seriesId = 1;
    bool _subscribed = false;
    bool _listsReady = false;
};

}  // namespace Orvex::Raid
