// The activity raid's challenge reward of OXRestClient, sent by the battle manager when an activity
// battle is won. The draw rule writes the reply, a raised stage count moves the raid page's
// remembered stage; the callback hears what it brought.
#include <optional>
#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "data/shop/DrawReplyRules.h"
#include "features/activities/ActivityMenu2Logic.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataDrawSink.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Net {
namespace {

Data::UserDataDrawSink& Sink() {
    static Data::UserDataDrawSink sink;
    return sink;
}

}  // namespace

void OXRestClient::Activity2_GetChallengeReward(std::int32_t index,
                                                const DataStructs::DetailPlayerBattleInfo& record,
                                                const DataStructs::DetailPlayerBattleInfo& recordVs,
                                                ChallengeRewardCallback callback) {
    RestRequest<Message::DrawMsg> request("Activity2", "GetChallengeReward");
    request.AddParameter("index", index);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    Call<Message::DrawMsg>(
        std::move(request),
        [index, callback = std::move(callback)](const Message::DrawMsg& reply) {
            if (!reply.success()) {
                UI::KZExtensions::PopFloatingBar(reply.message());
                if (callback)
                    callback(reply, nullptr, nullptr, nullptr, nullptr);
                return;
            }
            const Message::DrawRewardMsg* first =
                reply.rewards_size() > 0 ? &reply.rewards(0) : nullptr;
            const bool hasItem = first != nullptr && first->has_item();
            const std::int64_t before =
                hasItem ? Data::UserData::Instance().GetItemCount(first->item().id()) : 0;
            const auto& raid = Data::UserData::Instance().ActivityDatas2();
            const std::int32_t cleared = raid ? raid->RaidSuccess()->Value() : 0;
            Data::DrawReplyRules::Apply(Data::DrawRoute::GetChallengeReward, reply, Sink(),
                                        static_cast<std::uint32_t>(index));
            // A newly cleared stage: the raid page opens on the new frontier next time.
            if (raid && raid->RaidSuccess()->Value() != cleared)
                Activities::ActivityMenu2Logic::SetLastSelectedStageIndex(
                    raid->RaidSuccess()->Value());
            std::optional<Data::ItemProto> gained;
            if (hasItem && first->item().count() != before) {
                gained.emplace();
                gained->set_id(first->item().id());
                gained->set_count(first->item().count() - before);
            }
            if (callback) {
                callback(reply, gained ? &*gained : nullptr,
                         first != nullptr && first->has_supporterartifact()
                             ? &first->supporterartifact()
                             : nullptr,
                         first != nullptr && first->has_supporter() ? &first->supporter() : nullptr,
                         first != nullptr && first->has_superfluoussupporter()
                             ? &first->superfluoussupporter()
                             : nullptr);
            }
        },
        true, {}, nullptr, 0);
}

}  // namespace Orvex::Net
