// TeamDetailMenuLogic ("TeamDetailMenu"): one room of another captain, opened from a room list row
// or a raid invitation with the room fetched by id: the raid, the assist rewards, captain and
// members, the recommended team and the average combat power, and the application with a chosen
// loadout. It holds the room as it was when it opened.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Data {
struct GroupRoomData;
class DbSimpleUserData;
}  // namespace Orvex::Data
namespace Orvex::Hero {
class ConfigSelector;
}
namespace Orvex::UI {
class ItemBox;
class UIShowPopUpItem;
}  // namespace Orvex::UI

namespace Orvex::Raid {

class GroupRaidTeammateBox;

class TeamDetailMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TeamDetailMenu";
    static constexpr int kRewardBoxes = 4;
    static constexpr int kTeammateBoxes = 3;

    TeamDetailMenuLogic() = default;
    TeamDetailMenuLogic(const TeamDetailMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TeamDetailMenuLogic)

    void OnAwake() override;
    using MenuBase::Init;
    platform::Routine Init(Param param) override;
    void InitRoom(std::shared_ptr<const Data::GroupRoomData> room);
    void OnSelect(const Data::DbSimpleUserData& data);
    void SelectConfig(UI::UIShowPopUpItem* item);
    platform::Routine OnApplyClicked();
    // Completes with true when the hint is confirmed.
    platform::Task<bool> ShowHint(const std::string& hint);
    void Apply();

    const std::shared_ptr<const Data::GroupRoomData>& Room() const { return _room; }
    std::uint32_t ConfigId() const { return _configId; }

    platform::WeakRef<platform::GameObject> _btnReturn, _btnApply, _btnConfirm, _hint;
    platform::WeakRef<platform::ui::UiLabel> _title, _recommendTeam, _hintLabel;
    std::array<platform::WeakRef<UI::ItemBox>, kRewardBoxes> _rewards;
    platform::WeakRef<GroupRaidTeammateBox> _captainBox;
    std::array<platform::WeakRef<GroupRaidTeammateBox>, kTeammateBoxes> _teammates;
    platform::WeakRef<Hero::ConfigSelector> _selector;

private:
    std::uint32_t _configId = 0;
    std::shared_ptr<const Data::GroupRoomData> _room;
};

}  // namespace Orvex::Raid
