// GroupRaidInvite: the room pane's invitation panel. It sends the player's room as a raid
// invitation by up to three roads at once: the public invitation channel, the guild channel (only
// with a guild channel) and chosen friends, whom the game server registers first (command 55) and
// whose accepted ids alone get the private invitation. InviteFriendBox is one friend row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/PlayerBoxBase.h"

namespace platform::ui {
class UiGrid;
class UiInputField;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Message {
class CommonMsg;
class RaidInviteMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class SimpleUserData;
}

namespace Orvex::Raid {

class InviteFriendBox : public UI::PlayerBoxBase {
public:
    InviteFriendBox() = default;
    InviteFriendBox(const InviteFriendBox& other) : UI::PlayerBoxBase(other) {}
    PLATFORM_CLONABLE(InviteFriendBox)

    void Awake() override;
    using UI::PlayerBoxBase::Init;
    void Init(const Data::SimpleUserData& summary) override;
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    std::uint32_t Id() const { return id; }

    platform::WeakRef<platform::ui::UiLabel> _levelAndRank;
    platform::WeakRef<platform::GameObject> _btnSelect, _selectedGo;

private:
    void BindRow();
    bool _bound = false;
    bool _selected = false;
};

class GroupRaidInvite : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kTooLongText = 10705;  // {0}: the limit
    static constexpr std::int32_t kSentText = 10893;

    GroupRaidInvite() = default;
    GroupRaidInvite(const GroupRaidInvite& other)
        : Flint::FlintBehaviour(other), _maxDesLength(other._maxDesLength) {}
    PLATFORM_CLONABLE(GroupRaidInvite)

    void Awake() override;
    // Finds the widgets by name (once); Awake does it, and so does anything run before it.
    void Bind();

    void Show();
    void Hide();
    void ShowFriends();
    void OnInputChange(const std::string& text);
    void OnInviteClicked();
    void OnReceive(const Message::CommonMsg& reply);
    void OnPrivateReceive(const Message::CommonMsg& reply, const std::vector<std::uint32_t>& ids,
                          const Message::RaidInviteMsg& invite);

    bool InvitePublic() const { return _invitePublic; }
    void SetInvitePublic(bool value);
    bool InviteGuild() const { return _inviteGuild; }
    void SetInviteGuild(bool value);
    const std::vector<platform::WeakRef<InviteFriendBox>>& FriendBoxes() const {
        return _friendBoxs;
    }

    platform::WeakRef<platform::GameObject> _btnReturn, _btnInvite, _btnInvitePublic,
        _btnInviteGuild, _invitePublicGo, _inviteGuildGo, _friendBoxPrefab;
    platform::WeakRef<platform::ui::UiInputField> _input;
    platform::WeakRef<platform::ui::UiGrid> _grid;
    int _maxDesLength = 10;

private:
    bool _bound = false;
    bool _invitePublic = false;
    bool _inviteGuild = false;
    std::string _lastVaildText;
    std::vector<platform::WeakRef<InviteFriendBox>> _friendBoxs;
};

}  // namespace Orvex::Raid
