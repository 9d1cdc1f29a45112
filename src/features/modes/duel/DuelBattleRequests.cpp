// The duel battle's opponents and result and the own rank, each reply through the duel reply rules.
#include "features/modes/duel/DuelBattleRequests.h"

#include <utility>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "net/ReplyPolicy.h"
#include "data/modes/DuelReplyRules.h"
#include "net/OXRestClient.h"
#include "state/sinks/StoreSinks.h"

namespace Orvex::Duel {

using Data::DuelFinished;
using Data::DuelReplyRules;

using Net::OXRestClient;
using Net::RestRequest;

// The client comes in by reference and the coroutine keeps only that reference, so it must outlive
// the returned task. The reply goes back exactly as the await yields it; this request alone passes
// through no DuelReplyRules call here.
platform::Task<Message::PvpOpponentMsg> GetDuelOpponent(OXRestClient& rest) {
    RestRequest<Message::PvpOpponentMsg> request("PVP", "GetOpponent");
    const Net::ReplyPolicy<Message::PvpOpponentMsg> policy{};
    co_return co_await Net::AwaitWith(rest, std::move(request), policy);
}

// All three objects are held by reference, not copied into the coroutine: both records must live
// until they have been added as parameters, the client until the await is over.
platform::Task<Message::PVPMsg> ReportDuelResult(
    OXRestClient& rest, bool win, std::int32_t index,
    const DataStructs::DetailPlayerBattleInfo& record,
    const DataStructs::DetailPlayerBattleInfo& recordVs) {
    RestRequest<Message::PVPMsg> request("PVP", "FinishDuel");
    request.AddParameter("win", win);
    request.AddParameter("index", index);
    request.AddParameter("battleRecord", record);
    request.AddParameter("battleRecordVs", recordVs);
    const Net::ReplyPolicy<Message::PVPMsg> policy{};
    Message::PVPMsg reply = co_await Net::AwaitWith(rest, std::move(request), policy);
    // A refused reply leaves before FinishDuel, so a failed report cannot touch the stored duel
    // state.
    if (!reply.success())
        co_return reply;
    // FinishDuel may give back null; the plain reply is then returned, so the caller gets an
    // answer either way.
    const auto published = DuelReplyRules::FinishDuel(reply, win, Data::StoreSinks::Duel());
    co_return published != nullptr ? *published : reply;
}

platform::Task<std::int32_t> GetSelfPvpRank(OXRestClient& rest) {
    RestRequest<Message::CommonMsg> request("PVP", "GetSelfRank");
    const Net::ReplyPolicy<Message::CommonMsg> policy{};
    const Message::CommonMsg reply = co_await Net::AwaitWith(rest, std::move(request), policy);
    co_return DuelReplyRules::SelfRank(reply.message());
}

void InstallDuelBattleRequests() {
    // The task is handed back through done.sent. Without a client nothing is assigned, so whoever
    // raises DuelFinished must cope with sent unchanged. Both record pointers are dereferenced
    // unchecked and must be set.
    Data::BattleAnswers::Answer<DuelFinished>([](const DuelFinished& done) {
        if (auto* rest = OXRestClient::Instance())
            *done.sent =
                ReportDuelResult(*rest, done.win, done.index, *done.record, *done.recordVs);
    });
}

}  // namespace Orvex::Duel
