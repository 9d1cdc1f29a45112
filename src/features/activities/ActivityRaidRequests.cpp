// The activity raid's challenge reward, sent through the battle flow's slot when an activity
// battle is won. The draw rule writes the reply, a raised stage count moves the raid page's
// remembered stage; the callback hears what it brought.
#include <memory>
#include <optional>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "battle/flow/ActivityRewards.h"
#include "battle/flow/BattleAnswers.h"
#include "data/shop/DrawReplyRules.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "features/activities/ActivityRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataDrawSink.h"

namespace Orvex::Activities {
namespace {

using Net::CallWith;
using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

// One sink serves all replies, created on first use.
Data::UserDataDrawSink& Sink() {
    static Data::UserDataDrawSink sink;
    return sink;
}

// The pointer refers into the reply and is valid only as long as the reply lives. Null stands for
// a reply without rewards.
const Message::DrawRewardMsg* FirstReward(const Message::DrawMsg& reply) {
    return reply.rewards_size() > 0 ? &reply.rewards(0) : nullptr;
}

// What a challenge reward is measured against: the first reward's item held and the stages
// cleared before the reply is applied.
struct ChallengeSeen {
    // Stays 0 when the first reward carries no item.
    std::int64_t Held = 0;
    std::int32_t Cleared = 0;
};

}  // namespace

// Sends both battle records with the stage index and handles the reply in steps: Before takes a
// snapshot, Rule writes the reply into the user data, and Succeeded compares the new state with
// the snapshot. The order matters, because once Rule has run the old item count and stage count
// can no longer be read. Only the first reward is broken out for the callback; any further ones
// reach it just through the reply itself.
void Activity2_GetChallengeReward(OXRestClient& rest, std::int32_t index,
                                  const DataStructs::DetailPlayerBattleInfo& record,
                                  const DataStructs::DetailPlayerBattleInfo& recordVs,
                                  ChallengeRewardCallback callback) {
    RestRequest<Message::DrawMsg> request("Activity2", "GetChallengeReward");
    request.AddParameter("index", index);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    // The success and refusal handlers both need the callback, so they share one moved instance,
    // which also keeps it alive until the reply arrives.
    auto answer = std::make_shared<decltype(callback)>(std::move(callback));
    CallWith<Message::DrawMsg, ChallengeSeen>(
        rest, std::move(request),
        {.Before =
             [](const Message::DrawMsg& reply) {
                 const Message::DrawRewardMsg* first = FirstReward(reply);
                 // The raid record can be absent, in which case the cleared count is taken as 0.
                 const auto& raid = Data::UserData::Instance().ActivityDatas2();
                 return ChallengeSeen{
                     first != nullptr && first->has_item()
                         ? Data::UserData::Instance().GetItemCount(first->item().id())
                         : 0,
                     raid ? raid->RaidSuccess()->Value() : 0};
             },
         .Rule =
             [index](const Message::DrawMsg& reply) {
                 // The stage index travels with the reply because the rule for this route takes it
                 // as an argument.
                 Data::DrawReplyRules::Apply(Data::DrawRoute::GetChallengeReward, reply, Sink(),
                                             static_cast<std::uint32_t>(index));
             },
         .Succeeded =
             [answer](const Message::DrawMsg& reply, const ChallengeSeen& before) {
                 // A newly cleared stage: the raid page opens on the new frontier next time.
                 const auto& raid = Data::UserData::Instance().ActivityDatas2();
                 // Compares the count after the rule with the one before it. If 4 stages were
                 // cleared and the rule made it 5, the remembered stage becomes 5; replaying a
                 // cleared stage leaves the count, and so the player's selection, alone.
                 if (raid && raid->RaidSuccess()->Value() != before.Cleared)
                     Activities::ActivityMenu2Logic::SetLastSelectedStageIndex(
                         raid->RaidSuccess()->Value());
                 const Message::DrawRewardMsg* first = FirstReward(reply);
                 // The item's count in the reply is treated as the new total, so the gain is the
                 // difference. With 120 held before and 150 in the reply, the callback is given
                 // 30; an unchanged total yields no item at all.
                 std::optional<Data::ItemProto> gained;
                 if (first != nullptr && first->has_item() &&
                     first->item().count() != before.Held) {
                     gained.emplace();
                     gained->set_id(first->item().id());
                     gained->set_count(first->item().count() - before.Held);
                 }
                 // An empty callback is allowed and skipped. The pointers refer to the reply and
                 // to the local gained item, so they hold only during this call and a receiver
                 // must copy what it wants to keep.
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
         .ShowsRefusal = true,
         .Refused =
             [answer](const Message::DrawMsg& reply) {
                 // A refusal still reaches the caller, with the reply and four null rewards, so
                 // code waiting for the outcome can go on.
                 if (*answer)
                     (*answer)(reply, nullptr, nullptr, nullptr, nullptr);
             }});
}

// Registers the handler for a won activity battle, which lets the battle flow trigger the request
// without knowing this code. It has to be called before the first such battle ends.
void InstallChallengeRewardRequest() {
    Data::BattleAnswers::Answer<Data::ActivityChallengeWon>(
        [](const Data::ActivityChallengeWon& won) {
            // The client is looked up for each win, not at installation, so it may be created
            // later than this handler.
            auto* rest = Net::OXRestClient::Instance();
            if (rest == nullptr) {
                Flint::FlintLog::LogError("GetChallengeReward: no request client");
                return;
            }
            // Both records are dereferenced here, so a win must carry the two of them. The
            // rewarded callback is copied into the lambda because the reply arrives after this
            // handler may have returned.
            Activity2_GetChallengeReward(
                *rest, won.index, *won.record, *won.recordVs,
                [rewarded = won.rewarded](const Message::DrawMsg&, const Data::ItemProto* item,
                                          const Data::SupporterArtifactProto* artifact,
                                          const Data::SupporterProto* supporter,
                                          const Data::SuperfluousSupporterProto* superfluous) {
                    // Copies the rewards out of the short-lived pointers into lists of at most one
                    // entry each. After a refusal all pointers are null, so rewarded is called
                    // with empty lists.
                    Data::ActivityRewards gained;
                    if (item != nullptr)
                        gained.items.push_back(*item);
                    if (supporter != nullptr)
                        gained.supporters.push_back(*supporter);
                    if (superfluous != nullptr)
                        gained.superfluous.push_back(*superfluous);
                    if (artifact != nullptr)
                        gained.artifacts.push_back(*artifact);
                    if (rewarded)
                        rewarded(gained);
                });
        });
}

}  // namespace Orvex::Activities
