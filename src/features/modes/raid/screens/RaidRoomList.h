// RaidRoomList: the raid menu's room list tab: the open rooms from the server (only those the
// player may join while the filter is on), one GroupRaidRoomBox per room, and the raid-assist
// chances. It asks again whenever it becomes visible and on its refresh button. A row builds its
// room record and captain card when it is shown, not when the reply arrives.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/IReusableItem.h"
#include "ui/widgets/ReuseItemScrollView.h"

namespace platform::ui {
class UiLabel;
class UiWidget;
}  // namespace platform::ui
namespace Orvex::Message {
class GroupRoomInfo;
class SeveralGroupRoomInfoMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
struct GroupRoomData;
class UserData;
}  // namespace Orvex::Data

namespace Orvex::Raid {

class GroupRaidTeammateBox;

class GroupRaidRoomBox : public Flint::FlintBehaviour,
                         public UI::IReusableItem<Message::GroupRoomInfo> {
public:
    using Entry = UI::IReusableData<Message::GroupRoomInfo>;

    GroupRaidRoomBox() = default;
    GroupRaidRoomBox(const GroupRaidRoomBox& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(GroupRaidRoomBox)

    void Awake() override;
    void Init(std::shared_ptr<Entry> data) override;
    void SetDescription(std::shared_ptr<const Data::GroupRoomData> room);
    void OnReuse() override;
    void OnDestory() override {}
    platform::ui::UiWidget* Widget() const override;
    std::shared_ptr<Entry> UIData() const override { return _uiData; }
    void Refresh() override {}
    const std::shared_ptr<const Data::GroupRoomData>& Room() const { return _room; }

    platform::WeakRef<platform::ui::UiLabel> _title;
    platform::WeakRef<GroupRaidTeammateBox> _captain;
    platform::WeakRef<platform::GameObject> _btnInvite;

private:
    void Bind();
    bool _bound = false;
    std::shared_ptr<Entry> _uiData;
    std::shared_ptr<const Data::GroupRoomData> _room;
};

class RaidRoomList : public UI::ReuseItemScrollView<Message::GroupRoomInfo> {
public:
    using Base = UI::ReuseItemScrollView<Message::GroupRoomInfo>;

    RaidRoomList() = default;
    RaidRoomList(const RaidRoomList& other) : Base(other) {}
    PLATFORM_CLONABLE(RaidRoomList)

    void Awake() override;
    // Once, from the raid menu's Init.
    void Init() override;
    void OnOnlyAvaliableClicked();
    void ShowRaidList();
    // None: the list is emptied.
    void HandleRoomInfo(const Message::SeveralGroupRoomInfoMsg* msg);
    bool OnlyAvaliable() const { return _onlyAvaliable; }

    void OnEnable() override;

    platform::WeakRef<platform::ui::UiLabel> _leftAssistantChance;
    platform::WeakRef<platform::GameObject> _btnRefresh, _onlyAvaliableGo, _btnOnlyAvaliable;

private:
    void Bind();
    bool _bound = false;
    bool _onlyAvaliable = true;
    bool _ready = false;
};

}  // namespace Orvex::Raid
