// How the client keeps its group room from the group-raid pushes (the members' and the status's) and the replies of commands
// 40 to 50 and 54 to 56. Every change of the room but the check (40) is announced on the default
// broker as a GroupRoomChangeMsg; a passed room books the clear through the sink. A reply argument
// that is null is a reply with an empty body; a request that failed on the socket applies nothing
// and answers FailureOf(cmd). A push of another room than the one held is dropped (logged).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "data/modes/GroupRoomData.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace Orvex::Message {
class CommonMsg;
class RepeatedIdMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class IGroupRoomStateSink;

class GroupRoomRules {
public:
    static constexpr std::uint32_t RaidTicketItem = 106004;  // spent for a clear without a chance
    static constexpr std::int32_t RaidHeroTaskType = 1090;   // CustomHeroTaskType.Raid

    explicit GroupRoomRules(IGroupRoomStateSink& sink) : _sink(sink) {}

    // What one change did to the room, told to a keeper that mirrors it before the announcement.
    struct Edit {
        enum Kind {
            Imported,      // the room (re)read from a reply or a push's Info: every summary anew
            PlayerJoined,  // the members' push added or replaced Player
            PlayerLeft,    // the members' push removed Player (never the captain)
            Updated,       // fields changed, the members did not
            Cleared,       // no room any more
        } kind;
        std::uint32_t playerId = 0;
    };
    void OnEdit(std::function<void(const Edit&)> hook) { _onEdit = std::move(hook); }

    const std::optional<GroupRoomData>& Room() const { return _room; }

    // The members' push (GroupRoomPlayerChange) and the status push (GroupRoomStatusChange, an empty
    // body closing the room) from their wire bodies: false for a body that does not parse (logged; the
    // room stays).
    bool HandlePlayerChange(std::string_view body);
    bool HandleStatusChange(std::string_view body);
    void ApplyPlayerChange(const Message::GroupRoomPlayerChangeMsg& push);
    void ApplyStatusChange(const Message::GroupRoomStatusChangeMsg* push);

    // 40: the own room, or none; not announced (the login's check is no change for the screens).
    void ApplyCheck(const Message::GroupRoomInfo* reply);
    // 41: Success; a roomInfo becomes the room.
    bool ApplyJoin(const Message::GroupRoomInfoMsg* reply);
    // 47: Success only; on Success the caller reloads the applicant list (40), else shows Message.
    static bool ApplyInvite(const Message::GroupRoomInfoMsg* reply) {
        return reply != nullptr && reply->success();
    }
    // 42: the room is forgotten after any reply.
    bool ApplyLeave(const Message::CommonMsg* reply);
    // 43, 44, 50, 51: Success; a refusal is logged.
    static bool ApplyLogged(std::uint8_t cmd, const Message::CommonMsg* reply);
    // 45: the new room; false (nothing changes) for an empty reply.
    bool ApplyCreate(const Message::GroupRoomInfo* reply);
    // 46: on Success the item totals are set; answers the gains (new total minus the count held
    // before); the room is forgotten after any reply.
    std::vector<Data::ItemProto> ApplyReward(const Message::GroupRaidRewardMsg* reply);
    // 48: on Success the room's AutoAdd becomes wanted.
    bool ApplySetAutoAdd(bool wanted, const Message::CommonMsg* reply);
    // 49 and 56: the rooms of the list, none for an empty reply.
    static std::vector<Message::GroupRoomInfo> ApplyList(
        const Message::SeveralGroupRoomInfoMsg* reply);
    // An applicant's summary fetched for the applicant list, kept until the next status change;
    // nothing without a room.
    void CacheApplicant(const SimpleUserData& summary);
    // 55: the invited ids.
    static std::vector<std::uint32_t> ApplyInviteFriends(const Message::RepeatedIdMsg* reply);

    // What a request that failed on the socket answers: null for 40 and 45 (a failure without a
    // message), GroupRoomInfoMsg with Success false for 41 and 47, GroupRaidRewardMsg with Success
    // false for 46, the shared failed CommonMsg otherwise.
    static std::shared_ptr<const google::protobuf::Message> FailureOf(std::uint8_t cmd);

    // The applicants' player ids: the low 32 bits of each value.
    static std::vector<std::uint32_t> AppliedPlayers(const Message::GroupRoomInfo& info);

private:
    void Take(const Message::GroupRoomInfo& info, bool announce = true);
    void Forget();
    void Edited(Edit::Kind kind, std::uint32_t playerId = 0);
    void BookPassed(const Message::GroupRoomInfo& info);
    void Announce(std::shared_ptr<const Message::GroupRoomPlayerChangeMsg> playerChange = nullptr,
                  std::shared_ptr<const Message::GroupRoomStatusChangeMsg> statusChange = nullptr);

    IGroupRoomStateSink& _sink;
    std::optional<GroupRoomData> _room;
    std::function<void(const Edit&)> _onEdit;
};

}  // namespace Orvex::Data
