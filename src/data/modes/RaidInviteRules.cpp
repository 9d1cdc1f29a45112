/*
 * Decides whether a received group-raid invitation is shown, builds what is shown and requests the
 * room when it is opened. Receive looks up the sender itself, so it does not depend on Admissible
 * having run, and adds the block filter and the display text. Admissible judges the room, the
 * addressee and the raid code without building anything.
 */
#include "data/modes/RaidInviteRules.h"

#include <exception>
#include <string>

#include "Messages/ChatMsg.pb.h"
#include "data/core/MapEntries.h"
#include "data/modes/IGroupRoomRequests.h"
#include "data/modes/TeamWorkTable.h"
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
    // For the player's own copy of a private invitation the partner is the addressee. With self 7,
    // from 7 and to 9 gives 9, and from 9 and to 7 also gives 9.
    shown.Partner = cmd == PrivateRaidInvite && invite.from() == self ? invite.to() : invite.from();
    // An empty isBlocked means no filter. A blocked partner ends the call without a log entry.
    if (isBlocked && isBlocked(shown.Partner))
        return std::nullopt;
    shown.SenderName = sender->value().name();
    shown.SenderFemale = sender->value().gender() != 0;
    // escape is called without a check, so it must hold a function whenever a description is
    // present.
    if (!invite.description().empty())
        shown.DescriptionLine = " ——" + escape(invite.description());
    return shown;
}

bool RaidInviteRules::Admissible(const Message::RaidInviteMsg& invite, bool isPrivate,
                                 std::uint32_t self) {
    const auto refuse = [&](const std::string& why) {
        Flint::FlintLog::LogError("raid invitation from " + std::to_string(invite.from()) +
                                  " dropped: " + why);
        return false;
    };
    if (MapEntries::Find(invite.info().players(), invite.from()) == nullptr)
        return refuse("its sender is not in room " + std::to_string(invite.info().id()));
    if (isPrivate && invite.to() != self && invite.from() != self)
        return refuse("addressed to " + std::to_string(invite.to()));
    const auto table = Config::TeamWorkTable::Instance();
    // The row itself is not needed: the lookup throws for a code it does not know, and the handler
    // turns that into a refusal.
    try {
        if (!table)
            return refuse("no raid table");
        (void)table->GetDifficultyConfigByCode(invite.info().mapid());
    } catch (const std::exception&) {
        return refuse("unknown raid " + std::to_string(invite.info().mapid()));
    }
    return true;
}

void RaidInviteRules::Open(const Message::RaidInviteMsg& invite, IGroupRoomRequests& requests) {
    requests.GetRoom(invite.info().id());
}

}  // namespace Orvex::Data
