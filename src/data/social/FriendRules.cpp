#include "data/social/FriendRules.h"

#include "Messages/FriendMsg.pb.h"
#include "data/social/PushBody.h"

namespace Orvex::Data {

std::uint32_t FriendRules::Followed(std::uint32_t relation) {
    const bool fan = relation == Fans || ((relation & (BlackList | Fans)) == (BlackList | Fans) &&
                                          (relation & Deleted) == 0);
    return fan ? Friend : Follow;
}

std::uint32_t FriendRules::Unfollowed(std::uint32_t relation) {
    return relation == Friend ? Fans : Deleted;
}

std::uint32_t FriendRules::Blocked(std::uint32_t relation) {
    return relation == Friend || relation == Fans ? (BlackList | Fans) : BlackList;
}

std::uint32_t FriendRules::FollowedBy(std::uint32_t relation) {
    return relation == Follow ? Friend : (relation & BlackList) | Fans;
}

std::uint32_t FriendRules::UnfollowedBy(std::uint32_t relation) {
    return relation == Friend ? Follow : relation & ~Fans;
}

FriendProto& FriendRules::ApplyRelation(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                        const Message::FriendMsg& push,
                                        const google::protobuf::Timestamp& now) {
    for (FriendProto& f : friends) {
        if (f.id() == push.senderid()) {
            f.set_relation(push.param());
            return f;
        }
    }
    FriendProto& added = *friends.Add();
    added.set_id(push.senderid());
    added.set_relation(push.param());
    *added.mutable_lastsupportraidtime() = now;
    return added;
}

bool FriendRules::ApplyRelationPush(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                    std::string_view body, const google::protobuf::Timestamp& now) {
    const auto push = ParsePushBody<Message::FriendMsg>(body);
    if (push)
        ApplyRelation(friends, *push, now);
    return push.has_value();
}

bool FriendRules::ApplyInteractionPush(
    google::protobuf::RepeatedPtrField<FriendInteractionProto>& interactions,
    std::string_view body) {
    auto push = ParsePushBody<FriendInteractionProto>(body);
    if (!push)
        return false;
    push->clear_params();
    *interactions.Add() = std::move(*push);
    return true;
}

void FriendRules::CopyForUpload(const google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                google::protobuf::RepeatedPtrField<FriendProto>& out) {
    out.Clear();
    for (const FriendProto& f : friends) {
        FriendProto& copy = *out.Add();
        copy.set_id(f.id());
        copy.set_relation(f.relation());
    }
}

}  // namespace Orvex::Data
