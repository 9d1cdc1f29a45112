// The plot requests: each reply goes through its reply rules into the player's state.
#include "features/progression/guide/plot/PlotBranchRequests.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "data/progression/BookTable.h"
#include "data/progression/ProgressionReplies.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Guide {
namespace {

using Net::CallWith;
using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

// Kept for the life of the process and written only by an applied branch claim in ClaimPlot; trunk
// claims and refusals leave it alone.
std::uint32_t& ClaimedBranch() {
    static std::uint32_t claimed = 0;
    return claimed;
}

// The chapter's first reward is an artifact; false for a chapter without rewards or one the book
// lacks (logged).
bool FirstRewardIsArtifact(std::uint32_t id) {
    // A book that is not loaded gives false without a log line, unlike a failed lookup below.
    const auto book = Config::BookTable::Instance();
    if (!book)
        return false;
    try {
        // The size test comes first, so reward(0) is never read from an empty list.
        const auto& chapter = book->GetChapterById(id);
        return chapter.reward_size() > 0 && Config::BookTable::GetRewardType(chapter.reward(0)) ==
                                                Config::BranchRewardItemType::Artifact;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return false;
    }
}

using ClaimAnswer = std::function<void(const Message::SuperMarketGiftMsg& reply,
                                       const std::vector<Data::ItemProto>& gained,
                                       bool artifactFirst, bool applied)>;

// "Plot"/"MarkFinished", not interactive, sent once: an accepted reply's plot record, items and
// artifact are applied; `answer` hears every reply, with whether it was applied.
void ClaimPlot(OXRestClient& rest, std::uint32_t id, bool trunk, ClaimAnswer answer) {
    RestRequest request(Data::ItemReplyRows::PlotMarkFinished);
    request.AddParameter("id", id);
    request.AddParameter("trunk", trunk);
    Net::CallWith<Message::SuperMarketGiftMsg>(
        rest, std::move(request),
        {.Settled =
             [id, trunk, answer = std::move(answer)](const Message::SuperMarketGiftMsg& reply) {
                 auto& sink = Data::StoreSinks::Progression();
                 // Must be read before the reply is applied, since applying it can move the active
                 // branch on. This old value is what becomes the claimed branch.
                 const std::uint32_t before = sink.Plot().branchactive();
                 // The gains against the counts before the reply's totals land.
                 std::vector<Data::ItemProto> gained;
                 // Reply counts are totals, so a gain is the difference: a reply of 15 with 12
                 // held gives 3. After the shop rules below have run, the same subtraction would
                 // no longer show what was gained.
                 for (const auto& item : reply.items()) {
                     Data::ItemProto& gain = gained.emplace_back();
                     gain.set_id(item.id());
                     gain.set_count(item.count() -
                                    Data::UserData::Instance().GetItemCount(item.id()));
                 }
                 // False for a refusal and also for an accepted reply whose plot record could not
                 // be applied; in both cases the items and the claimed branch below stay
                 // untouched.
                 const bool ok = Data::ProgressionReplies::ApplyPlotMarkFinished(
                     trunk, reply.success(), reply.message(), sink);
                 bool artifactFirst = false;
                 if (ok) {
                     if (Data::IShopStateSink* shop = Data::StateTargets::Current().ShopSink())
                         Data::ItemReplyRules::Apply(Data::ItemReplyRows::PlotMarkFinished, reply,
                                                     *shop);
                     if (!trunk) {
                         // Stores the branch that was active before the reply, not the `id` sent
                         // with the request.
                         ClaimedBranch() = before;
                         const std::uint32_t next = sink.Plot().branchactive();
                         // An active branch of 0 means no task follows, so no mission is begun;
                         // the finished one is logged either way.
                         if (next != 0)
                             App::GameLogManager::BeginMission("02", next, "branch");
                         App::GameLogManager::FinishMission(true, "02", id, "branch", "", false,
                                                            "");
                         artifactFirst = FirstRewardIsArtifact(id);
                     }
                 } else {
                     // Nothing was received, so listeners must not see the differences computed
                     // above.
                     gained.clear();
                 }
                 // Called last, so a listener that reads the item counts or BranchSuccessId()
                 // finds the state after the claim.
                 if (answer)
                     answer(reply, gained, artifactFirst, ok);
             }},
        false);
}

}  // namespace

// Works in two steps joined by the shared flag: the rule applies the reply and records whether it
// opened the branch, then Settled passes that on. The flag starts false, so the callback hears
// true only if the rule set it.
void UnlockBranchPlot(OXRestClient& rest, std::int64_t price, std::uint32_t id,
                      std::function<void(bool)> callback) {
    RestRequest<Message::CommonMsgWithParam> request("Plot", "Unlock");
    request.AddParameter("id", id);
    // An accepted reply whose task does not read opens nothing either.
    auto opened = std::make_shared<bool>(false);
    CallWith<Message::CommonMsgWithParam>(
        rest, std::move(request),
        {.Rule =
             [price, id, opened](const Message::CommonMsgWithParam& reply) {
                 *opened = Data::ProgressionReplies::ApplyPlotUnlock(
                     price, reply, Data::StoreSinks::Progression());
                 // Leaving here keeps the stored monster strength and the mission log unchanged
                 // when the branch did not open.
                 if (!*opened)
                     return;
                 // The branch's monsters keep the strength the player had when it opened.
                 auto& user = Data::UserData::Instance();
                 // Copied as plain values, so later growth of the player does not change them; the
                 // next successful unlock overwrites them.
                 user.SubStoryLevel()->SetValue(static_cast<std::uint32_t>(user.Level()->Value()));
                 user.SubStoryRank()->SetValue(
                     static_cast<std::uint32_t>(user.CurrentLevel()->Value()));
                 App::GameLogManager::BeginMission("02", id, "branch");
             },
         .ShowsRefusal = true,
         .Settled =
             [opened, callback = std::move(callback)](const Message::CommonMsgWithParam&) {
                 if (callback)
                     callback(*opened);
             }});
}

std::uint32_t BranchSuccessId() {
    return ClaimedBranch();
}

// Drops the reply and the gains and keeps only whether the claim was applied, so a refusal and an
// unreadable plot record both arrive as false.
void MarkFinishedPlot(OXRestClient& rest, std::uint32_t id, bool trunk,
                      std::function<void(bool)> claimed) {
    ClaimPlot(
        rest, id, trunk,
        [claimed = std::move(claimed)](const Message::SuperMarketGiftMsg&,
                                       const std::vector<Data::ItemProto>&, bool, bool applied) {
            if (claimed)
                claimed(applied);
        });
}

// Passes the reply on unchanged except in one case, where success and applied disagree.
void MarkFinishedPlot(OXRestClient& rest, std::uint32_t id, bool trunk, PlotClaimed claimed) {
    ClaimPlot(rest, id, trunk,
              [claimed = std::move(claimed)](const Message::SuperMarketGiftMsg& reply,
                                             const std::vector<Data::ItemProto>& gained,
                                             bool artifactFirst, bool applied) {
                  if (!claimed)
                      return;
                  // Applied claims and plain refusals go through as they came. Only success true
                  // with applied false falls through to the copy below.
                  if (applied || !reply.success())
                      return claimed(reply, gained, artifactFirst);
                  // An accepted reply whose plot record did not parse changed nothing: the book
                  // hears a refusal.
                  Message::SuperMarketGiftMsg refused = reply;
                  // The reply is const, so the change is made on a copy. `gained` is already empty
                  // here, because ClaimPlot clears it for every claim it did not apply.
                  refused.set_success(false);
                  claimed(refused, gained, false);
              });
}

// The reply handler and the failure handler each hold a copy of `answer`, and both copies share
// one stored callback, so whichever comes first uses it up.
void ReportBranchFinish(OXRestClient& rest, std::uint32_t id, std::function<void()> answered) {
    RestRequest<Message::CommonMsg> request("Plot", "ReportBranchFinished");
    request.AddParameter("id", id);
    // One answer for the reply or the failure, whichever comes.
    auto once = std::make_shared<std::function<void()>>(std::move(answered));
    const auto answer = [once] {
        if (*once) {
            // The callback is taken out and the slot emptied before the call, so a second answer,
            // even one raised from inside the callback, finds nothing to run. An empty `answered`
            // is simply skipped.
            auto call = std::move(*once);
            *once = nullptr;
            call();
        }
    };
    Net::CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Settled =
             [answer](const Message::CommonMsg& reply) {
                 // The result is not looked at: a refused report still answers, and the state is
                 // updated before the caller continues.
                 Data::ProgressionReplies::ApplyReportBranchFinished(
                     reply, Data::StoreSinks::Progression());
                 answer();
             }},
        false,
        [answer](const RestException& e) {
            // A transport failure is logged and then answered like a reply, so a caller waiting on
            // the report can go on.
            Flint::FlintLog::LogError(std::string("Plot/ReportBranchFinished: ") + e.what());
            answer();
        },
        nullptr, OXRestClient::kAsyncTries);
}

// `accepted` runs only after the items were applied and only if the reply holds at least one
// record; every other path ends silently for the caller.
void ReportBranchGetItem(OXRestClient& rest, std::function<void(std::int64_t count)> accepted) {
    RestRequest request(Data::ItemReplyRows::PlotReportBranchGetItem);
    Net::CallWith<Message::BuyItemMsg>(
        rest, std::move(request),
        {.Settled = [accepted = std::move(accepted)](const Message::BuyItemMsg& reply) {
            Data::IShopStateSink* sink = Data::StateTargets::Current().ShopSink();
            // Without a sink the items have nowhere to go, so the caller is not told of a count
            // that was never stored.
            if (sink == nullptr) {
                Flint::FlintLog::LogError("Plot/ReportBranchGetItem: no player state to apply to");
                return;
            }
            if (!Data::ItemReplyRules::Apply(Data::ItemReplyRows::PlotReportBranchGetItem, reply,
                                             *sink))
                return;
            // The count passed on is the last record's total, not a gain: records with counts 4
            // and 9 give 9.
            if (reply.items_size() > 0 && accepted)
                accepted(reply.items(reply.items_size() - 1).count());
        }});
}

}  // namespace Orvex::Guide
