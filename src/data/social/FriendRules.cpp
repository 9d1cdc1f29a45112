/*
 * Works out how relation flags change and keeps the friend and interaction lists in step with
 * pushes and greetings. The relation functions are pure: they take the old flags and return the
 * new ones, and storing them is left to the caller. The list functions change the lists passed to
 * them and hold no state of their own. Greeting and support limits both count days with DayOf, but
 * one day turns at midnight and the other at 05:00.
 */
#include "data/social/FriendRules.h"

#include <algorithm>
#include <utility>

#include "Messages/FriendMsg.pb.h"
#include "data/social/PushBody.h"

namespace Orvex::Data {

std::uint32_t FriendRules::Followed(std::uint32_t relation) {
    // A blocked fan still counts as a fan unless Deleted is set: 1 and 9 become Friend, while 0, 8
    // and 25 become Follow. The result is a single flag, so following also lifts a block.
    const bool fan = relation == Fans || ((relation & (BlackList | Fans)) == (BlackList | Fans) &&
                                          (relation & Deleted) == 0);
    return fan ? Friend : Follow;
}

std::uint32_t FriendRules::Unfollowed(std::uint32_t relation) {
    // A former friend still follows this player and so stays a fan. Any other relation is replaced
    // by Deleted alone, with no other flag kept.
    return relation == Friend ? Fans : Deleted;
}

std::uint32_t FriendRules::Blocked(std::uint32_t relation) {
    // Keeps the fact that the other side follows: 4 and 1 become 9, from which Unblocked gives 1
    // and Followed gives Friend. This player's own follow is lost, so 2 becomes 8.
    return relation == Friend || relation == Fans ? (BlackList | Fans) : BlackList;
}

std::uint32_t FriendRules::FollowedBy(std::uint32_t relation) {
    // Apart from a returned follow, only the block survives beside Fans: 8 becomes 9, and 16
    // becomes 1.
    return relation == Follow ? Friend : (relation & BlackList) | Fans;
}

std::uint32_t FriendRules::UnfollowedBy(std::uint32_t relation) {
    // Friend holds no Fans bit to clear, so it needs its own case: 4 becomes 2, while 9 becomes 8.
    return relation == Friend ? Follow : relation & ~Fans;
}

FriendProto& FriendRules::ApplyRelation(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                        const Message::FriendMsg& push,
                                        const google::protobuf::Timestamp& now) {
    for (FriendProto& f : friends) {
        if (f.id() == push.senderid()) {
            // Only the relation changes; the times and the intimacy of a known entry stay.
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
    // Cleared before the move, so the parameters never reach the list; InteractionText needs only
    // the kind and the sender side.
    push->clear_params();
    *interactions.Add() = std::move(*push);
    return true;
}

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kGameDayStart = 5 * 3600;

// Rounds down for negative seconds too, where plain division rounds towards zero: -1 gives day -1,
// not day 0.
std::int64_t DayOf(std::int64_t seconds) {
    return seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
}

}  // namespace

void FriendRules::Greeted(google::protobuf::RepeatedPtrField<FriendProto>& friends,
                          google::protobuf::RepeatedPtrField<FriendInteractionProto>& interactions,
                          std::uint32_t id, std::int32_t intimacy,
                          const google::protobuf::Timestamp& now) {
    for (FriendProto& f : friends) {
        if (f.id() == id) {
            *f.mutable_lastsend() = now;
            f.set_intimacy(intimacy);
        }
    }
    // Added even when no friend has this id; ShownInteractions then leaves it out for as long as
    // the player is not in the list.
    FriendInteractionProto& greeting = *interactions.Add();
    greeting.set_id(2);
    greeting.set_fromme(true);
    greeting.set_friendid(id);
    *greeting.mutable_time() = now;
}

// The result points into interactions, so that list must outlive it and keep its entries.
std::vector<const FriendInteractionProto*> FriendRules::ShownInteractions(
    const google::protobuf::RepeatedPtrField<FriendInteractionProto>& interactions,
    const google::protobuf::RepeatedPtrField<FriendProto>& friends) {
    std::vector<const FriendInteractionProto*> shown;
    for (const FriendInteractionProto& i : interactions) {
        const bool known = std::any_of(friends.begin(), friends.end(), [&](const FriendProto& f) {
            return f.id() == i.friendid();
        });
        if (known)
            shown.push_back(&i);
    }
    // Compares seconds first, then nanoseconds; entries with equal times keep their list order.
    std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
        return std::pair(a->time().seconds(), a->time().nanos()) >
               std::pair(b->time().seconds(), b->time().nanos());
    });
    return shown;
}

std::string FriendRules::InteractionText(const FriendInteractionProto& interaction) {
    if (interaction.id() != 2)
        return {};
    return interaction.fromme() ? "你表达了问候" : "问候了你";
}

bool FriendRules::GreetSpent(std::int64_t lastSendLocal, std::int64_t nowLocal) {
    // Compares calendar days, not elapsed time: a greeting sent at 86399 is free again at 86400,
    // one second later. A last greeting dated after today also counts as spent.
    return DayOf(lastSendLocal) >= DayOf(nowLocal);
}

bool FriendRules::CanSupportAgain(std::int64_t lastSupportLocal, std::int64_t nowLocal) {
    // Shifting back by five hours makes 05:00 the day boundary. For 100000 (03:46:40 on day 1),
    // 82000 falls on day 0 and the start is 18000; for 110000 it is 104400.
    const std::int64_t start = DayOf(nowLocal - kGameDayStart) * kDay + kGameDayStart;
    // Support given exactly at the start still counts for the day before.
    return lastSupportLocal <= start;
}

void FriendRules::CopyForUpload(const google::protobuf::RepeatedPtrField<FriendProto>& friends,
                                google::protobuf::RepeatedPtrField<FriendProto>& out) {
    // Cleared before friends is read, so out must be a different list.
    out.Clear();
    for (const FriendProto& f : friends) {
        FriendProto& copy = *out.Add();
        copy.set_id(f.id());
        copy.set_relation(f.relation());
    }
}

}  // namespace Orvex::Data
