#include "data/modes/RaidInviteRules.h"

#include "Messages/ChatMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/modes/IGroupRoomRequests.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

std::optional<RaidInviteRules::ShownInvite> RaidInviteRules::Receive(
    std::uint8_t cmd, const Message::RaidInviteMsg& invite, std::uint32_t self,
    const IsBlocked& isBlocked, const Escape& escape) {
    const auto* sender = MapEntries::Find(invite.info().players(), invite.from());
    if (sender == nullptr) {
        Flint::FlintLog::LogError("raid invitation dropped: its sender " +
                                  std::to_string(invite.from()) + " is not in room " +
                                  std::to_string(invite.info().id()));
        return std::nullopt;
    }
    ShownInvite shown;
    shown.Partner = cmd == PrivateRaidInvite && invite.from() == self ? invite.to() : invite.from();
    if (isBlocked && isBlocked(shown.Partner))
        return std::nullopt;
    shown.SenderName = sender->value().name();
    shown.SenderFemale = sender->value().gender() != 0;
    if (!invite.description().empty())
        shown.DescriptionLine = " ——" + escape(invite.description());
    return shown;
}

void RaidInviteRules::Open(const Message::RaidInviteMsg& invite, IGroupRoomRequests& requests) {
    requests.GetRoom(invite.info().id());
}

}  // namespace Orvex::Data
