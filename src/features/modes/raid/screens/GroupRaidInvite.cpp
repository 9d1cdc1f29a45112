/*
 * Runs the invitation panel and its friend rows, from opening to the answers that arrive after it
 * has closed. Show needs a group room; it resets the channel ticks and text, then fills the rows
 * through ShowFriends once the friend data is refreshed. OnInviteClicked reads the ticks, the text
 * and the rows, sends the requests and hides the panel at once. Every reply handler therefore
 * holds a weak reference to the panel, and the room and chat client are looked up again on each
 * use instead of being stored.
 */
#include "features/modes/raid/screens/GroupRaidInvite.h"

#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/modes/GroupRoomData.h"
#include "data/modes/GroupRoomRules.h"
#include "data/modes/TeamWorkTable.h"
#include "data/social/ChatText.h"
#include "app/chat/ChatClient.h"
#include "features/modes/raid/RaidRoomRequests.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "net/RefusalShow.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Raid {

namespace {

// Returns a borrowed pointer into the user data, null while the player has no room. Callers fetch
// it for each action and don't keep it.
const Data::GroupRoomData* InvitedRoom() {
    const auto& room = Data::UserData::Instance().GroupRoom();
    return room ? &*room : nullptr;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For "é",
// bytes C3 A9, C3 is counted and A9 is skipped, giving 1 where size() gives 2.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

Chat::ChatClient* InviteChat() {
    return Chat::ChatClient::Instance();
}

}  // namespace

// ---- one friend row ------------------------------------------------------------------------------

void InviteFriendBox::Awake() {
    BindRow();
}

void InviteFriendBox::BindRow() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _levelAndRank = UI::PartAt<platform::ui::UiLabel>(root, "LevelAndRank");
    _btnSelect = root->Find("BtnSelect");
    _selectedGo = root->Find("BtnSelect/Check");
}

// Binds first because a row may be filled before its Awake has run. Refilling a row always clears
// its tick, so a reused row can't carry one friend's selection over to another.
void InviteFriendBox::Init(const Data::SimpleUserData& summary) {
    BindRow();
    platform::WeakRef<InviteFriendBox> self = this;
    RaidWidgets::OnClick(_btnSelect, [self] {
        if (self)
            self->SetSelected(!self->_selected);
    });
    UI::PlayerBoxBase::Init(summary);
    UI::SetText(_levelAndRank,
                UI::TranslationManager::FormatById(10896, summary.level(), summary.rank()));
    SetSelected(false);
}

void InviteFriendBox::SetSelected(bool selected) {
    _selected = selected;
    UI::Show(_selectedGo, selected);
}

// ---- the panel -----------------------------------------------------------------------------------

void GroupRaidInvite::Awake() {
    Bind();
}

// Runs its body once, however often Awake and Show call it, so the click and change handlers are
// not registered twice. The handlers hold the panel weakly and do nothing after it is destroyed.
void GroupRaidInvite::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _btnReturn = root->Find("BtnReturn");
    _btnInvite = root->Find("BtnInvite");
    _btnInvitePublic = root->Find("BtnInvitePublic");
    _btnInviteGuild = root->Find("BtnInviteGuild");
    _invitePublicGo = root->Find("BtnInvitePublic/Check");
    _inviteGuildGo = root->Find("BtnInviteGuild/Check");
    _friendBoxPrefab = root->Find("FriendTemplate");
    _input = UI::PartAt<platform::ui::UiInputField>(root, "Input");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "Scroll/Grid");
    platform::WeakRef<GroupRaidInvite> self = this;
    RaidWidgets::OnClick(_btnReturn, [self] {
        if (self)
            self->Hide();
    });
    RaidWidgets::OnClick(_btnInvite, [self] {
        if (self)
            self->OnInviteClicked();
    });
    RaidWidgets::OnClick(_btnInvitePublic, [self] {
        if (self)
            self->SetInvitePublic(!self->_invitePublic);
    });
    RaidWidgets::OnClick(_btnInviteGuild, [self] {
        if (self)
            self->SetInviteGuild(!self->_inviteGuild);
    });
    if (platform::ui::UiInputField* input = _input.Get()) {
        input->OnChange.Add([self] {
            if (self && self->_input)
                self->OnInputChange(self->_input->Value());
        });
    }
}

void GroupRaidInvite::SetInvitePublic(bool value) {
    _invitePublic = value;
    UI::Show(_invitePublicGo, value);
}

void GroupRaidInvite::SetInviteGuild(bool value) {
    _inviteGuild = value;
    UI::Show(_inviteGuildGo, value);
}

// Refuses text only when both its character count and its GetTextLength measure exceed the limit.
// With a limit of 10, typing an eleventh letter after "abcdefghij" (measure 11) puts the last
// accepted text back, cut to fit, and shows the limit in a message. A negative limit counts as 0
// in the test.
void GroupRaidInvite::OnInputChange(const std::string& text) {
    platform::ui::UiInputField* input = _input.Get();
    const auto limit = static_cast<std::size_t>(std::max(_maxDesLength, 0));
    if (CodePoints(text) > limit && Chat::ChatText::GetTextLength(text) > static_cast<int>(limit)) {
        if (input != nullptr)
            input->SetValue(
                Chat::ChatText::GetLongest(_lastVaildText, static_cast<float>(_maxDesLength)));
        UI::KZExtensions::PopFloatingBar(
            UI::TranslationManager::FormatById(kTooLongText, _maxDesLength));
    }
    // Reads the field again instead of using the argument, because the branch above may just have
    // replaced its contents. Storing the argument would make the refused text the next fallback.
    _lastVaildText = input != nullptr ? input->Value() : text;
}

// Without a room the panel stays as it was, since there is nothing to invite to.
void GroupRaidInvite::Show() {
    Bind();
    if (InvitedRoom() == nullptr)
        return;
    SetInvitePublic(true);
    Chat::ChatClient* chat = InviteChat();
    // The guild tick starts on only if the chat login message carries a guild channel; otherwise
    // it is off and its button is disabled, so a player without a guild can't turn it on.
    const bool guild =
        chat != nullptr && chat->ChatLoginMsg && chat->ChatLoginMsg->has_guildchannel();
    SetInviteGuild(guild);
    RaidWidgets::SetEnabled(_btnInviteGuild, guild);
    if (platform::ui::UiInputField* input = _input.Get())
        input->SetValue("");
    // Forgets the text of the previous opening, which would otherwise be what a too long input
    // falls back to.
    _lastVaildText.clear();
    platform::WeakRef<GroupRaidInvite> self = this;
    if (auto* socket = Net::OXTCPManager::Instance()) {
        // The rows are filled when the refresh calls back, while the panel itself is activated
        // below without waiting. With no socket, the friend data already held is used.
        Friends::UpdateFriendsData(*socket, [self] {
            if (self)
                self->ShowFriends();
        });
    } else {
        ShowFriends();
    }
    GetGameObject()->SetActive(true);
}

// Lists only friends for whom the room's raid is unlocked, judged by the stage and index derived
// from the room's map id. With no room or table the list is empty, which still hides the old rows
// below.
void GroupRaidInvite::ShowFriends() {
    const Data::GroupRoomData* room = InvitedRoom();
    const auto table = Config::TeamWorkTable::Instance();
    std::vector<const Data::SimpleUserData*> friends;
    if (room != nullptr && table) {
        try {
            const auto& stage = table->GetRaidStageConfigByCode(room->Info.mapid());
            const std::int32_t index = Config::TeamWorkTable::ParseIndex(room->Info.mapid());
            for (const auto& [id, summary] : Data::GameManager::AllFriendData()) {
                if (summary && Config::TeamWorkTable::CanUnlock(stage, index, *summary))
                    friends.push_back(summary.get());
            }
        } catch (const std::exception& e) {
            // An exception ends the gathering but not the method: friends found so far are still
            // shown.
            Flint::FlintLog::LogError(std::string("raid invitation: ") + e.what());
        }
    }
    // Running to the larger of the two sizes covers both growth and shrinkage. With 3 rows and 5
    // friends, rows 0 to 2 are refilled and 2 are added; with 3 rows and 2 friends, row 2 is
    // hidden and unticked.
    for (std::size_t i = 0; i < std::max(friends.size(), _friendBoxs.size()); ++i) {
        if (i < _friendBoxs.size()) {
            InviteFriendBox* row = _friendBoxs[i].Get();
            if (row == nullptr)
                continue;
            row->GetGameObject()->SetActive(i < friends.size());
            if (i < friends.size())
                row->Init(*friends[i]);
            else
                row->SetSelected(false);
            continue;
        }
        // Reached only when the rows have run out, so index i is always a valid friend here. A
        // missing template or row component ends the loop, as later copies would fail the same
        // way.
        platform::GameObject* parent = _grid ? _grid->GetGameObject() : GetGameObject();
        if (!_friendBoxPrefab)
            break;
        platform::GameObject* copy =
            platform::ui::UiTools::AddChild(parent, _friendBoxPrefab.Get());
        auto* row = copy != nullptr ? copy->GetComponent<InviteFriendBox>() : nullptr;
        if (row == nullptr)
            break;
        copy->SetActive(true);
        row->Init(*friends[i]);
        _friendBoxs.emplace_back(row);
    }
    if (platform::ui::UiGrid* grid = _grid.Get()) {
        grid->Reposition();
        if (auto* scroll = grid->GetComponentInParent<platform::ui::UiScrollView>())
            scroll->ResetPosition();
    }
}

// The public and guild requests go out straight away. The private one waits until the game server
// has answered which friends it accepts.
void GroupRaidInvite::OnInviteClicked() {
    const Data::GroupRoomData* room = InvitedRoom();
    Chat::ChatClient* chat = InviteChat();
    if (room == nullptr || chat == nullptr) {
        Hide();
        return;
    }
    // Shared, because the private path below adds ids to it after this method has returned. The
    // public and guild sends come first and so go out without those ids.
    auto msg = std::make_shared<Message::RaidInviteMsg>();
    msg->set_description(_input ? _input->Value() : std::string());
    *msg->mutable_info() = room->Info;
    platform::WeakRef<GroupRaidInvite> self = this;
    const auto onReceive = [self](const Message::CommonMsg& reply) {
        if (self)
            self->OnReceive(reply);
    };
    using Command = Chat::ChatClient::OXChatCommands;
    if (_invitePublic)
        chat->SendInvite(*msg, Command::PublicRaidInvite, onReceive);
    if (_inviteGuild)
        chat->SendInvite(*msg, Command::GuildRaidInvite, onReceive);
    std::vector<std::uint32_t> ids;
    for (const auto& row : _friendBoxs) {
        // Rows hidden by a shorter friend list are skipped, as they still hold an earlier friend's
        // id.
        if (row && row->GetGameObject()->ActiveSelf() && row->Selected())
            ids.push_back(row->Id());
    }
    auto* socket = Net::OXTCPManager::Instance();
    if (!ids.empty() && socket != nullptr) {
        Raid::InviteFriendsToRoom(
            *socket, ids, [self, msg](const std::shared_ptr<const Message::RepeatedIdMsg>& reply) {
                Chat::ChatClient* chat = InviteChat();
                if (reply == nullptr || chat == nullptr)
                    return;
                // Only ids the room rules accept from the reply are added to the message, and the
                // same list is passed on to OnPrivateReceive.
                const auto accepted = Data::GroupRoomRules::ApplyInviteFriends(reply.get());
                for (std::uint32_t id : accepted)
                    msg->add_invitedplayers(id);
                chat->SendInvite(*msg, Command::PrivateRaidInvite,
                                 [self, accepted, msg](const Message::CommonMsg& answer) {
                                     if (self)
                                         self->OnPrivateReceive(answer, accepted, *msg);
                                 });
            });
    }
    // Hiding only deactivates the panel, so the weak references stay valid and pending replies can
    // still report their result.
    Hide();
}

void GroupRaidInvite::OnPrivateReceive(const Message::CommonMsg& reply,
                                       const std::vector<std::uint32_t>& ids,
                                       const Message::RaidInviteMsg& invite) {
    if (!reply.success()) {
        Net::ShowRefusal(reply.message());
        return;
    }
    // The message is copied because the caller's is const; all local copies then share one UTC
    // timestamp in seconds.
    Message::RaidInviteMsg stamped = invite;
    stamped.mutable_time()->set_seconds(
        Flint::ClientTime::Now().ToUniversalTime().ToUnixTimeSeconds());
    Chat::ChatClient* chat = InviteChat();
    const std::uint32_t self = Data::UserData::Instance().ID()->Value();
    for (std::uint32_t id : ids) {
        if (chat == nullptr)
            break;
        // Each friend gets a separate copy with its own recipient, published on the client's
        // private invitation stream. For ids 7 and 9 that makes two messages, alike except for the
        // recipient.
        Message::RaidInviteMsg copy = stamped;
        copy.set_from(self);
        copy.set_to(id);
        chat->PrivateInviteMsg.OnNext(copy);
    }
    // With the public or guild tick on, OnReceive announces the success of that send, so this
    // message is left out to avoid showing the same text again.
    if (!_invitePublic && !_inviteGuild)
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kSentText));
}

// Answers both the public and the guild request, once per reply, so two successful sends show the
// text twice.
void GroupRaidInvite::OnReceive(const Message::CommonMsg& reply) {
    if (!reply.success())
        return Net::ShowRefusal(reply.message());
    UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kSentText));
}

void GroupRaidInvite::Hide() {
    GetGameObject()->SetActive(false);
}

}  // namespace Orvex::Raid
