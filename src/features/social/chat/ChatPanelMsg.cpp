/*
 * Turns a chat line, an invitation or a bare date into the record a cell is drawn from. The
 * constructor settles the cell kind and the partner's id; the sizes stay 0 until a cell measures
 * the text and calls SetSize.
 */
#include "features/social/chat/ChatPanelMsg.h"

#include <algorithm>
#include <cmath>

#include "framework/ClientTime.h"
#include "state/model/UserData.h"

namespace Orvex::Chat {

ChatPanelMsg::ChatPanelMsg(const Orvex::Message::ChatMsg& msg)
    : ServerId(msg.serverid()), _type(ChatMessageType::NormalLeftMessage), _line(msg) {
    // Returning here leaves _friendId at 0, so a system line has no partner.
    if (msg.id() == 0) {
        _type = ChatMessageType::SystemMessage;
        return;
    }
    const std::uint32_t self = Data::UserData::Instance().ID()->Value();
    if (msg.id() == self) {
        _type = ChatMessageType::NormalRightMessage;
        // With own id 7, a line to target 9 gives partner 9; without a target it falls back to 7.
        _friendId = msg.target() != 0 ? msg.target() : msg.id();
        return;
    }
    _friendId = msg.id();
}

ChatPanelMsg::ChatPanelMsg(const platform::DateTime& date)
    : _type(ChatMessageType::TimeLabel), _date(date) {}

ChatPanelMsg::ChatPanelMsg(const Orvex::Message::RaidInviteMsg& invite)
    : _type(ChatMessageType::RaidInvite), _invite(invite) {}

platform::DateTime ChatPanelMsg::MsgDate() const {
    if (_invite && _invite->has_time())
        return Flint::ClientTime::FromServer(_invite->time());
    if (_line && _line->has_time())
        return Flint::ClientTime::FromServer(_line->time());
    return Flint::ClientTime::Now();
}

std::string ChatPanelMsg::DateString() const {
    const platform::DateTime date = _type == ChatMessageType::TimeLabel ? _date : MsgDate();
    if (date.Date() == Flint::ClientTime::Now().Date())
        return date.ToString("HH:mm");
    return date.ToString("M-dd  HH:mm");
}

void ChatPanelMsg::SetSize(platform::Vector2 size, int widgetDiff, int minWidgetHeight) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    LabelHeight = static_cast<int>(std::nearbyint(size.y));
    LabelWidth = static_cast<int>(std::nearbyint(size.x));
    // A text height of 20.5 rounds to 20; with widgetDiff 14 and a minimum of 40, the sum 34 is
    // raised to 40.
    FinalHeight = std::max(widgetDiff + LabelHeight, minWidgetHeight);
}

}  // namespace Orvex::Chat
