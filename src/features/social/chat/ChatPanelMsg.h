// What every chat view shows and measures: one chat line, one raid invitation or one time label,
// the cell kind it needs and the sizes its cell measured. Each view gets its own record of a line,
// so each keeps its own sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Messages/ChatMsg.pb.h"
#include "platform/base/DateTime.h"
#include "platform/base/Vector2.h"

namespace Orvex::Chat {

enum class ChatMessageType : std::int32_t {
    NormalLeftMessage = 0,
    NormalRightMessage = 1,
    TimeLabel = 2,
    RaidInvite = 3,
    SystemMessage = 4,
};

class ChatPanelMsg {
public:
    // A line record: sender 0 is a system line; the player's own line goes right, and of its own
    // private line the partner is the recipient.
    explicit ChatPanelMsg(const Orvex::Message::ChatMsg& msg);
    // A time label for that date.
    explicit ChatPanelMsg(const platform::DateTime& date);
    explicit ChatPanelMsg(const Orvex::Message::RaidInviteMsg& invite);

    int LabelHeight = 0;
    int LabelWidth = 0;
    int FinalHeight = 0;

    ChatMessageType MsgType() const { return _type; }
    std::uint32_t FriendId() const { return _friendId; }
    std::int32_t ServerId = 0;
    const Orvex::Message::RaidInviteMsg* InviteMsg() const { return _invite ? &*_invite : nullptr; }
    const Orvex::Message::ChatMsg* Line() const { return _line ? &*_line : nullptr; }

    std::string Message() const { return _line ? _line->message() : std::string(); }
    std::string Name() const { return _line ? _line->name() : std::string(); }
    std::string Avatar() const { return _line ? _line->avatar() : std::string(); }
    bool Sex() const { return _line && _line->sex(); }
    std::uint32_t Level() const { return _line ? _line->level() : 0; }

    // The record's time on the server clock; a label's own date; now for a line without a time.
    platform::DateTime MsgDate() const;
    // "HH:mm" on the day of the server clock's now, otherwise "M-dd  HH:mm".
    std::string DateString() const;
    // The measured text size, rounded half to even; the cell at least minWidgetHeight high.
    void SetSize(platform::Vector2 size, int widgetDiff, int minWidgetHeight);

private:
    ChatMessageType _type;
    std::uint32_t _friendId = 0;
    std::optional<Orvex::Message::ChatMsg> _line;
    std::optional<Orvex::Message::RaidInviteMsg> _invite;
    platform::DateTime _date;
};

}  // namespace Orvex::Chat
