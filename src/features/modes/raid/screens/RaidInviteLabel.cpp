/*
 * Shows raid invitations in the chat, as single lines and as a filtered view of them. The line
 * takes its texts, colours and button from one message and may be filled again with another. The
 * view decides in AddMsg what reaches the base view, and switches the chat input off and on as it
 * appears and goes. ChatInvites supplies both to the chat through the ChatInviteTargets interface,
 * once InstallChatInvites has registered it.
 */
#include "features/modes/raid/screens/RaidInviteLabel.h"

#include <memory>

#include "Messages/ChatMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/core/MapEntries.h"
#include "features/social/chat/ChatInputer.h"
#include "features/social/chat/ChatInviteTargets.h"
#include "features/modes/raid/screens/RaidListLayouts.h"
#include "features/modes/raid/screens/RaidListRules.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Raid {

void RaidInviteLabel::Awake() {
    Bind();
}

void RaidInviteLabel::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _description = UI::PartAt<platform::ui::UiLabel>(root, "Description");
    _name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    _btnShow = root->Find("BtnShow");
}

void RaidInviteLabel::Init(const std::shared_ptr<Chat::ChatPanelMsg>& msg) {
    Bind();
    Chat::ChatPanelItemBase::Init(msg);
    const Message::RaidInviteMsg* invite = msg ? msg->InviteMsg() : nullptr;
    // A message without an invitation hides the line; the SetActive at the end brings it back when
    // it is filled again with a proper one.
    if (invite == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    const Message::GroupRoomInfo& room = invite->info();
    // The sender is looked up among the players in the invitation's own room snapshot. If it is
    // not there, the name stays empty and _manColor is used.
    const auto* sender = Data::MapEntries::Find(room.players(), invite->from());
    const bool female = sender != nullptr && sender->value().gender() != 0;
    const std::string senderName = sender != nullptr ? sender->value().name() : std::string();
    // The name is typed by a player, so its markup is escaped; otherwise brackets in it could
    // change the colour or break the closing tags. The same holds for the description below.
    UI::SetText(_name, "[c]" + UI::KZExtensions::Color2String(female ? _womanColor : _manColor) +
                           UI::NewUIText::EscapeMarkup(senderName) + "[-][/c]");
    const std::string colour =
        UI::KZExtensions::Color2String(RaidListRules::Enterable(room) ? _normalColor : _lockColor);
    UI::SetText(_title, RaidListRules::RoomTitle(room, kTitleText, colour));
    UI::SetText(_description, invite->description().empty()
                                  ? std::string()
                                  : " ——" + UI::NewUIText::EscapeMarkup(invite->description()));
    // Copied out as a plain number, so that the click needs neither the message nor its snapshot.
    const std::uint32_t roomId = room.id();
    RaidWidgets::OnClick(_btnShow, [roomId] { UI::MenuBaseExtensions::ShowTeam(roomId); });
    GetGameObject()->SetActive(true);
}

void RaidInviteLabel::CalculateSize(Chat::ChatPanelMsg& msg) {
    const auto* widget = GetGameObject()->GetComponent<platform::ui::UiWidget>();
    // Without a widget the line counts as 0 wide but 1 high, so its height is never reported as
    // zero for that reason.
    const int w = widget != nullptr ? widget->Width() : 0;
    const int h = widget != nullptr ? widget->Height() : 1;
    msg.SetSize({static_cast<float>(w), static_cast<float>(h)}, 0, h);
}

void RaidInviteLabel::OnReuse() {
    // The button led to the previous message's room; Init sets the handler for the next one.
    RaidWidgets::OnClick(_btnShow, {});
}

void RaidInviteMsgView::Init(const std::vector<std::any>& param) {
    platform::WeakRef<RaidInviteMsgView> self = this;
    RaidWidgets::OnClick(_btnOnlyAvaliable, [self] {
        if (self)
            self->OnOnlyAvaliableClicked();
    });
    // Set before the base Init, so that messages added from there on already meet the filter.
    _onlyAvaliable = true;
    UI::Show(_onlyAvaliableGo, true);
    Chat::ChatPanelMsgView::Init(param);
}

void RaidInviteMsgView::OnOnlyAvaliableClicked() {
    // Affects messages added from now on; lines already in the view are neither removed nor
    // brought back.
    _onlyAvaliable = !_onlyAvaliable;
    UI::Show(_onlyAvaliableGo, _onlyAvaliable);
}

void RaidInviteMsgView::AddMsg(std::shared_ptr<Chat::ChatPanelMsg> msg) {
    if (_onlyAvaliable) {
        const Message::RaidInviteMsg* invite = msg ? msg->InviteMsg() : nullptr;
        // While the filter is on, a message with no invitation is dropped as well. With it off,
        // everything goes to the base.
        if (invite == nullptr || !RaidListRules::Enterable(invite->info()))
            return;
    }
    Chat::ChatPanelMsgView::AddMsg(std::move(msg));
}

void RaidInviteMsgView::OnEnable() {
    Chat::ChatPanelMsgView::OnEnable();
    // Paired with OnDisable, which gives the input bar back. An inputer that is gone or was never
    // bound is skipped.
    if (Chat::ChatInputer* inputer = _inputer.Get())
        inputer->SetIsEnabled(false);
}

void RaidInviteMsgView::OnDisable() {
    Chat::ChatPanelMsgView::OnDisable();
    if (Chat::ChatInputer* inputer = _inputer.Get())
        inputer->SetIsEnabled(true);
}

namespace {

// The chat's invitation tab as the raid screens draw it.
class ChatInvites final : public Chat::ChatInviteTargets {
public:
    void BuildLine(platform::GameObject* line, int width) override {
        // The last argument asks for a top-left origin, around which BuildInviteLine shifts its
        // parts.
        RaidListLayouts::BuildInviteLine(line, width, true);
    }
    Chat::ChatPanelMsgView* AddView(platform::GameObject* go) override {
        return go->AddComponent<RaidInviteMsgView>();
    }
    void BindView(Chat::ChatPanelMsgView& view, platform::GameObject* panel,
                  Chat::ChatInputer* inputer) override {
        auto* invites = dynamic_cast<RaidInviteMsgView*>(&view);
        // A view of another kind has no filter button to bind and is left as it is.
        if (invites == nullptr)
            return;
        platform::GameObject* only = panel->Find("btnOnlyAvaliable");
        invites->_btnOnlyAvaliable = only;
        invites->_onlyAvaliableGo = only != nullptr ? only->Find("onlyAvaliableGo") : nullptr;
        // An inputer that is already set is kept; the rest of the binding is renewed at each call.
        if (!invites->_inputer)
            invites->_inputer = inputer;
    }
};

}  // namespace

void InstallChatInvites() {
    Chat::ChatInviteTargets::Install(std::make_shared<ChatInvites>());
}

}  // namespace Orvex::Raid
