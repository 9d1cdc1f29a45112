// The player's relations with other players: the relation flags, how following, withdrawing and
// blocking change them, which tab shows an entry, and the relation push (15) onto the friend list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Message {
class FriendMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

struct FriendRules {
    // Relation flags of FriendProto.Relation.
    static constexpr std::uint32_t Fans = 1;
    static constexpr std::uint32_t Follow = 2;
    static constexpr std::uint32_t Friend = 4;  // mutual: never Fans and Follow together
    static constexpr std::uint32_t BlackList = 8;
    static constexpr std::uint32_t Deleted = 16;

    static constexpr std::uint8_t ChangeFriendRelation = 15;
    static constexpr std::uint8_t FriendInteraction = 16;

    // Exactly Friend; 4 with any other flag is not.
    static bool IsFriend(const FriendProto& f) { return f.relation() == Friend; }
    // The relation after this player follows, withdraws the follow, blocks, lifts the block.
    static std::uint32_t Followed(std::uint32_t relation);
    static std::uint32_t Unfollowed(std::uint32_t relation);
    static std::uint32_t Blocked(std::uint32_t relation);
    static std::uint32_t Unblocked(std::uint32_t relation) { return relation & ~BlackList; }
    // The other side's relation after this player follows it or withdraws the follow: a follow
    // returned makes friends, else the Fans flag comes or goes (a block stays).
    static std::uint32_t FollowedBy(std::uint32_t relation);
    static std::uint32_t UnfollowedBy(std::uint32_t relation);
    // The tabs: fans have the Fans flag, follows are exactly Follow, friends exactly Friend.
    static bool InFansTab(std::uint32_t relation) { return (relation & Fans) != 0; }
    static bool InFollowsTab(std::uint32_t relation) { return relation == Follow; }
    static bool InFriendsTab(std::uint32_t relation) { return relation == Friend; }
    // Counted among the players this player follows.
    static bool Follows(std::uint32_t relation) { return (relation & (Follow | Friend)) != 0; }

    // Push 15: the entry of SenderId takes Param as its relation; an unknown sender is added with
    // LastSupportRaidTime now. Answers the entry.
    static FriendProto& ApplyRelation(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                      const Message::FriendMsg& push,
                                      const google::protobuf::Timestamp& now);
    // Push 15 from its wire body; a body that does not parse changes nothing (logged).
    static bool ApplyRelationPush(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                  std::string_view body, const google::protobuf::Timestamp& now);
    // Push 16: the interaction kept without its Params; nothing for a body that does not parse.
    static bool ApplyInteractionPush(
        google::protobuf::RepeatedPtrField<FriendInteractionProto>& interactions,
        std::string_view body);

    // A successful greeting of id: LastSend now, Intimacy the reply's number, and an interaction of
    // kind 2 made by this player at now, without parameters.
    static void Greeted(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                        google::protobuf::RepeatedPtrField<FriendInteractionProto>& interactions,
                        std::uint32_t id, std::int32_t intimacy,
                        const google::protobuf::Timestamp& now);
    // The interactions tab: entries of players in the friend list, newest first; a greeting reads
    // "你表达了问候" when made by this player, "问候了你" otherwise, any other kind nothing.
    static std::vector<const FriendInteractionProto*> ShownInteractions(
        const google::protobuf::RepeatedPtrField<FriendInteractionProto>& interactions,
        const google::protobuf::RepeatedPtrField<FriendProto>& friends);
    static std::string InteractionText(const FriendInteractionProto& interaction);
    // Times below are local seconds on the server clock (the caller converts a received stamp).
    // The greeting is spent while LastSend's calendar date is today or later.
    static bool GreetSpent(std::int64_t lastSendLocal, std::int64_t nowLocal);
    // A friend may fight along again once LastSupportTime lies at or before the start of the game
    // day (05:00; before 05:00 the day began at 05:00 the day before).
    static bool CanSupportAgain(std::int64_t lastSupportLocal, std::int64_t nowLocal);

    // The friend list as the chat upload carries it: ids and relations only.
    static void CopyForUpload(const google::protobuf::RepeatedPtrField<FriendProto>& friends,
                              google::protobuf::RepeatedPtrField<FriendProto>& out);
};

}  // namespace Orvex::Data
