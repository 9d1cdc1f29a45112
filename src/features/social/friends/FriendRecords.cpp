/*
 * Applies friend replies and pushes to the store, without sending anything itself. Find is the
 * common step: the writers of relations look a record up by id, change it in place when it is held
 * and append one when it is not, which keeps one record per id. ApplyGet works out the new
 * relation locally through FriendRules, while UpdateFriend and ChangeRelation take the value the
 * server sends. Player summaries are kept apart from the records, in GameManager's map, so a
 * record can exist before its summary does.
 */
#include "features/social/friends/FriendRecords.h"

#include <algorithm>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/FriendMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "battle/flow/GameManager.h"
#include "data/core/ItemSource.h"
#include "data/core/ServerNames.h"
#include "data/social/FriendRules.h"
#include "data/social/PushBody.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Friends {
namespace {

using Data::FriendData;
using Data::FriendRules;

// Sets id and relation and leaves the rest at FriendData's defaults. The caller appends the record
// and adds a raid support time where one is wanted.
std::shared_ptr<FriendData> Added(std::uint32_t id, std::uint32_t relation) {
    auto record = std::make_shared<FriendData>();
    record->SetID(id);
    record->SetRelation(relation);
    return record;
}

platform::DateTime NowUniversal() {
    return Flint::ClientTime::Now().ToUniversalTime();
}

}  // namespace

// Gives null both when there is no friend list yet and when no record carries the id.
std::shared_ptr<FriendData> FriendRecords::Find(Data::UserData& user, std::uint32_t id) {
    if (!user.Friends())
        return nullptr;
    return Data::FindFirst(user.Friends(), [id](const FriendData& f) { return f.ID() == id; });
}

// The text depends on act, direction and outcome: a successful follow with "1" gives 10212, a
// refused unfollow with "0" gives 10213. Since known acts have a non-zero text, FriendRequests
// also uses this to tell whether an act is one ApplyGet handles.
std::int32_t FriendRecords::GetTextId(std::uint32_t act, const std::string& param, bool success) {
    const bool off = param == "0";
    switch (act) {
        case ActFollow:
            return success ? (off ? 10211 : 10212) : (off ? 10213 : 10214);
        case ActBlock:
            return success ? (off ? 10215 : 10216) : (off ? 10217 : 10218);
        case ActRename:
            return success ? 10219 : 10220;
        case ActAvatar:
            return success ? 10221 : 10222;
        case ActMood:
            return success ? 10223 : 10224;
        default:
            return 0;
    }
}

void FriendRecords::ApplyGet(Data::UserData& user, std::uint32_t id, std::uint32_t act,
                             const std::string& param) {
    const auto record = Find(user, id);
    switch (act) {
        case ActFollow:
            if (param == "1") {
                if (!record) {
                    auto added = Added(id, FriendRules::Follow);
                    // FriendMenuLayer sorts some of its pages by this time, newest first, so a
                    // player followed just now appears near the top instead of sinking to the end.
                    added->SetLastSupportRaidTime(NowUniversal());
                    user.Friends()->Add(added);
                    return;
                }
                const std::uint32_t next = FriendRules::Followed(record->Relation());
                // Stamped when the result is a plain follow; a transition into another relation
                // keeps the time already held.
                if (next == FriendRules::Follow)
                    record->SetLastSupportRaidTime(NowUniversal());
                record->SetRelation(next);
            } else if (record) {
                // Unfollowing keeps the record and changes its relation; an id that is not held
                // needs no record for this.
                record->SetRelation(FriendRules::Unfollowed(record->Relation()));
            }
            return;
        case ActBlock:
            if (param != "0") {
                // Someone never met can be blocked too, and then gets a record whose relation is
                // BlackList alone.
                if (record)
                    record->SetRelation(FriendRules::Blocked(record->Relation()));
                else
                    user.Friends()->Add(Added(id, FriendRules::BlackList));
            } else if (record) {
                record->SetRelation(FriendRules::Unblocked(record->Relation()));
            }
            return;
        case ActRename: {
            user.Name()->SetValue(param);
            // The server's total wins at its next record; until then the price is taken here.
            const std::int64_t price = user.NameChangeCount()->Value() != 0 ? RenamePrice : 0;
            user.Diamond()->SetValue(user.Diamond()->Value() - price);
            // Raised after the price was read from it: at count 0 the rename is free and the count
            // becomes 1, the next one costs 500. Raising it first would charge the first rename.
            user.NameChangeCount()->SetValue(user.NameChangeCount()->Value() + 1);
            if (price != 0)
                App::GameLogManager::OnPurchase("改名", 1, static_cast<double>(price));
            return;
        }
        case ActAvatar:
            user.Avatar()->SetValue(param);
            return;
        case ActMood:
            user.Mood()->SetValue(param);
            return;
        default:
            return;
    }
}

// The coins, log entry, greeting count and daily task are applied whether or not a record for id
// is held; LastSend and intimacy need one. Each call adds again, so it must run once per accepted
// greeting.
void FriendRecords::ApplyGreet(Data::UserData& user, std::uint32_t id, const std::string& param) {
    Data::Rewards::SetLocalItemData(FriendCoinId, GreetCoins, false, Data::DefaultItemSource);
    if (const auto record = Find(user, id)) {
        record->SetLastSend(platform::DateTime::Now());
        if (const auto intimacy = Data::ParseNumber<std::int32_t>(param))
            record->Intimacy()->SetValue(*intimacy);
        else
            Flint::FlintLog::LogError("greeting intimacy is no number: " + param);
    }
    auto greeting = std::make_shared<Data::FriendInteractionData>();
    greeting->SetID(2);
    greeting->SetFriendId(id);
    greeting->SetFromMe(true);
    greeting->SetTime(platform::DateTime::Now());
    user.Interactions()->Add(greeting);
    user.GreetCount()->SetValue(user.GreetCount()->Value() + 1);
    user.UpdateDailyTask(static_cast<std::uint32_t>(Data::TaskData::Type::FriendGift), 1);
}

void FriendRecords::UpdateFriend(Data::UserData& user, const Data::FriendProto& proto) {
    const auto record = Find(user, proto.id());
    if (!record) {
        // No record yet, so the whole message is converted and appended. A held record is instead
        // overwritten field by field below, which keeps the same object for those already holding
        // a pointer to it.
        user.Friends()->Add(Data::Proto2Local<FriendData>(&proto));
        return;
    }
    // A time missing from the message becomes MinValue and replaces the held one, so absence means
    // "not yet" rather than "unchanged".
    const auto time = [](bool has, const google::protobuf::Timestamp& stamp) {
        return has ? Flint::ClientTime::FromServer(stamp) : platform::DateTime::MinValue();
    };
    record->Intimacy()->SetValue(proto.intimacy());
    record->SetRelation(proto.relation());
    record->SetLastSend(time(proto.has_lastsend(), proto.lastsend()));
    record->SetLastSupportRaidTime(
        time(proto.has_lastsupportraidtime(), proto.lastsupportraidtime()));
    record->SetLastSupportTime(time(proto.has_lastsupporttime(), proto.lastsupporttime()));
}

void FriendRecords::ChangeRelation(Data::UserData& user, const Message::FriendMsg& msg) {
    if (const auto record = Find(user, msg.senderid())) {
        // The pushed value is the whole new relation; it replaces the old one and is not merged
        // with it.
        record->SetRelation(msg.param());
    } else {
        auto added = Added(msg.senderid(), msg.param());
        added->SetLastSupportRaidTime(NowUniversal());
        user.Friends()->Add(added);
    }
    if (!FriendRules::InFansTab(msg.param()))
        return;
    // Looked up with find so that a missing red point subject is not created on the way.
    const auto flag = user.RedPointSubjects().find(Data::RedPointCondition::NewFans);
    if (flag == user.RedPointSubjects().end() || !flag->second)
        return;
    // Counted after the sender's relation was written, so the sender is judged by the new value.
    const auto friends = std::count_if(user.Friends()->begin(), user.Friends()->end(),
                                       [](const std::shared_ptr<FriendData>& f) {
                                           return f && FriendRules::InFriendsTab(f->Relation());
                                       });
    // At 49 friends the point still lights, at 50 it stays as it was; nothing here switches it
    // off.
    if (friends <= MaxFriendsForNewFans)
        flag->second->SetValue(true);
}

void FriendRecords::AddInteraction(Data::UserData& user,
                                   const Data::FriendInteractionProto& proto) {
    Flint::FlintLog::Log("FriendInteraction: " + proto.ShortDebugString());
    auto entry = std::make_shared<Data::FriendInteractionData>();
    entry->SetID(proto.id());
    entry->SetFriendId(proto.friendid());
    entry->SetFromMe(proto.fromme());
    // An entry without a time gets MinValue and so counts as older than any dated one.
    entry->SetTime(proto.has_time() ? Flint::ClientTime::FromServer(proto.time())
                                    : platform::DateTime::MinValue());
    user.Interactions()->Add(entry);
}

void FriendRecords::StoreSummaries(const Message::SeveralPlayerMsg& reply) {
    for (const Data::SimpleUserData& summary : reply.playersdata())
        StoreSummary(summary.id(), summary);
}

// The key is the id asked for and need not equal summary.id(). A new copy is stored each time, so
// code still holding the earlier pointer keeps its old summary and must read the map again to see
// the new one.
void FriendRecords::StoreSummary(std::uint32_t id, const Data::SimpleUserData& summary) {
    Data::ServerNames::Landed(summary);
    Data::GameManager::AllFriendData()[id] = std::make_shared<Data::SimpleUserData>(summary);
}

bool FriendRecords::HasSummary(std::uint32_t id) {
    // contains leaves the map alone, whereas operator[] would insert an empty entry and make the
    // next check succeed wrongly.
    return Data::GameManager::AllFriendData().contains(id);
}

}  // namespace Orvex::Friends
