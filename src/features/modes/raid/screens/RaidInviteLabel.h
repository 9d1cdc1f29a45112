// RaidInviteLabel: the chat line of a raid invitation (message type 3): the sender in the colour of
// its gender, the raid with the room's fill in the colour of whether the player may enter it, the
// sender's text, and a button that fetches the room by id and opens its detail menu.
// RaidInviteMsgView: the chat view of the invitation channel, whose filter (on at first) adds only
// invitations to raids the player may enter; the chat input bar is off while it shows.
// An invitation is a peer's message: its room snapshot is only shown, never joined from.
// InstallChatInvites gives the chat menu's invitation tab these two.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/social/chat/ChatPanelMsgView.h"
#include "platform/base/Color.h"

namespace Orvex::Chat {
class ChatInputer;
}

namespace Orvex::Raid {

class RaidInviteLabel : public Chat::ChatPanelItemBase {
public:
    static constexpr std::int32_t kTitleText = 10788;

    RaidInviteLabel() { _itemType = Chat::ChatMessageType::RaidInvite; }
    RaidInviteLabel(const RaidInviteLabel& other)
        : Chat::ChatPanelItemBase(other),
          _normalColor(other._normalColor),
          _lockColor(other._lockColor) {}
    PLATFORM_CLONABLE(RaidInviteLabel)

    void Awake() override;
    void Init(const std::shared_ptr<Chat::ChatPanelMsg>& msg) override;
    void CalculateSize(Chat::ChatPanelMsg& msg) override;
    void OnReuse() override;

    platform::WeakRef<platform::ui::UiLabel> _title, _description, _name;
    platform::WeakRef<platform::GameObject> _btnShow;
    platform::Color _normalColor{0.4f, 1.0f, 0.4f};
    platform::Color _lockColor{0.6f, 0.6f, 0.6f};

private:
    void Bind();
    bool _bound = false;
};

class RaidInviteMsgView : public Chat::ChatPanelMsgView {
public:
    RaidInviteMsgView() = default;
    RaidInviteMsgView(const RaidInviteMsgView& other) : Chat::ChatPanelMsgView(other) {}
    PLATFORM_CLONABLE(RaidInviteMsgView)

    using Chat::ChatPanelMsgView::Init;
    void Init(const std::vector<std::any>& param) override;
    void OnOnlyAvaliableClicked();
    using Chat::ChatPanelMsgView::AddMsg;
    void AddMsg(std::shared_ptr<Chat::ChatPanelMsg> msg) override;
    bool OnlyAvaliable() const { return _onlyAvaliable; }

    void OnEnable() override;
    void OnDisable() override;

    platform::WeakRef<platform::GameObject> _onlyAvaliableGo, _btnOnlyAvaliable;
    platform::WeakRef<Chat::ChatInputer> _inputer;

private:
    bool _onlyAvaliable = true;
};

// Installs the invitation line, view and binding as the chat menu's invitation tab; once a process
// is enough, again does no harm.
void InstallChatInvites();

}  // namespace Orvex::Raid
