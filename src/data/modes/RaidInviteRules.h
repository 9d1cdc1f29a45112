// How a received group-raid invitation is read: kept only when its sender is a member of the room it
// names, with the sender's name and gender for the line and the inviter's text made safe for the
// chat's markup; opening one fetches the room by id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvex::Message {
class RaidInviteMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IGroupRoomRequests;

class RaidInviteRules {
public:
    static constexpr std::uint8_t PublicRaidInvite = 11;
    static constexpr std::uint8_t PrivateRaidInvite = 12;
    static constexpr std::uint8_t GuildRaidInvite = 13;

    // The markup escaper of the chat's labels (the rich-text engine's).
    using Escape = std::function<std::string(std::string_view)>;
    using IsBlocked = std::function<bool(std::uint32_t)>;

    struct ShownInvite {
        std::uint32_t Partner = 0;  // the conversation partner (private), else the sender
        std::string SenderName;
        bool SenderFemale = false;    // Gender other than 0
        std::string DescriptionLine;  // " ——{0}" with the escaped text; empty without one
    };

    // The invitation as the receiver shows it, or nothing: a From that is not a key of Info.Players
    // (logged), or a partner (private) or sender (other channels) the receiver has blocked.
    static std::optional<ShownInvite> Receive(std::uint8_t cmd,
                                              const Message::RaidInviteMsg& invite,
                                              std::uint32_t self, const IsBlocked& isBlocked,
                                              const Escape& escape);
    // Whether a received invitation may be shown at all: its sender is a player of the room it
    // names, the room's raid has a row here, and a private one is addressed to the receiver (or is
    // the receiver's own copy). A refusal is logged.
    static bool Admissible(const Message::RaidInviteMsg& invite, bool isPrivate,
                           std::uint32_t self);
    // Opening an invitation: the room by Info.ID (command 54).
    static void Open(const Message::RaidInviteMsg& invite, IGroupRoomRequests& requests);
};

}  // namespace Orvex::Data
