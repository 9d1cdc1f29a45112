// The activity raid's challenge reward of OXRestClient, sent by the battle manager when an activity
// battle is won. The draw rule writes the reply, a raised stage count moves the raid page's
// remembered stage; the callback hears what it brought.
#include <memory>
#include <optional>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "data/shop/DrawReplyRules.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataDrawSink.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Net {
namespace {

// The function-local static is built on first use, so the challenge replies handled here share one
// sink, which the draw rule takes by reference.
Data::UserDataDrawSink& Sink() {
    static Data::UserDataDrawSink sink;
    return sink;
}

// Points into the reply, so the result is valid only while that reply lives. It is null when the
// reply carries no reward; rewards after the first are not looked at.
const Message::DrawRewardMsg* FirstReward(const Message::DrawMsg& reply) {
    return reply.rewards_size() > 0 ? &reply.rewards(0) : nullptr;
}

// What a challenge reward is measured against: the first reward's item held and the stages
// cleared before the reply is applied.
struct ChallengeSeen {
    // Stays 0 when the first reward is absent or is not an item.
    std::int64_t Held = 0;
    std::int32_t Cleared = 0;
};

}  // namespace

// Before measures the item count and cleared stages, Rule then writes the reply into the user
// data, and Succeeded compares the new state with that measurement. Measuring after the rule would
// make every difference zero.
void OXRestClient::Activity2_GetChallengeReward(std::int32_t index,
                                                const DataStructs::DetailPlayerBattleInfo& record,
                                                const DataStructs::DetailPlayerBattleInfo& recordVs,
                                                ChallengeRewardCallback callback) {
    RestRequest<Message::DrawMsg> request("Activity2", "GetChallengeReward");
    request.AddParameter("index", index);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    // Both the success and the refusal handler need the callback, so they share one copy; moving
    // it into the first would leave the second with nothing to call.
    auto answer = std::make_shared<decltype(callback)>(std::move(callback));
    CallWith<Message::DrawMsg, ChallengeSeen>(
        *this, std::move(request),
        {.Before =
             [](const Message::DrawMsg& reply) {
                 const Message::DrawRewardMsg* first = FirstReward(reply);
                 const auto& raid = Data::UserData::Instance().ActivityDatas2();
                 return ChallengeSeen{
                     first != nullptr && first->has_item()
                         ? Data::UserData::Instance().GetItemCount(first->item().id())
                         : 0,
                     raid ? raid->RaidSuccess()->Value() : 0};
             },
         .Rule =
             [index](const Message::DrawMsg& reply) {
                 Data::DrawReplyRules::Apply(Data::DrawRoute::GetChallengeReward, reply, Sink(),
                                             static_cast<std::uint32_t>(index));
             },
         .Succeeded =
             [answer](const Message::DrawMsg& reply, const ChallengeSeen& before) {
                 // A newly cleared stage: the raid page opens on the new frontier next time.
                 const auto& raid = Data::UserData::Instance().ActivityDatas2();
                 // Any change counts: 4 stages cleared before and 5 after store 5 as the
                 // remembered index, while repeating a cleared stage keeps the player's last
                 // selection.
                 if (raid && raid->RaidSuccess()->Value() != before.Cleared)
                     Activities::ActivityMenu2Logic::SetLastSelectedStageIndex(
                         raid->RaidSuccess()->Value());
                 const Message::DrawRewardMsg* first = FirstReward(reply);
                 std::optional<Data::ItemProto> gained;
                 // The reply's count is the new total, not the gain. With 30 held before and 35 in
                 // the reply, the callback gets an item of count 5; with equal totals it gets
                 // null.
                 if (first != nullptr && first->has_item() &&
                     first->item().count() != before.Held) {
                     gained.emplace();
                     gained->set_id(first->item().id());
                     gained->set_count(first->item().count() - before.Held);
                 }
                 // The gained item lives in this handler and the other pointers lead into the
                 // reply, so the callback must copy whatever it keeps beyond the call. An empty
                 // callback is skipped, with the state changes above already made.
                 if (*answer) {
                     (*answer)(
                         reply, gained ? &*gained : nullptr,
                         first != nullptr && first->has_supporterartifact()
                             ? &first->supporterartifact()
                             : nullptr,
                         first != nullptr && first->has_supporter() ? &first->supporter() : nullptr,
                         first != nullptr && first->has_superfluoussupporter()
                             ? &first->superfluoussupporter()
                             : nullptr);
                 }
             },
         .Refused =
             [answer](const Message::DrawMsg& reply) {
                 // The callback also runs on refusal, with four null pointers, so a caller waiting
                 // for the answer can go on; it must tell the cases apart by the reply.
                 UI::KZExtensions::PopFloatingBar(reply.message());
                 if (*answer)
                     (*answer)(reply, nullptr, nullptr, nullptr, nullptr);
             }});
}

}  // namespace Orvex::Net
