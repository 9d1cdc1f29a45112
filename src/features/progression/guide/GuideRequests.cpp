// The guide record requests. The device journal is written before each send, so a
// lost reply is repaired by the journal comparison at the next login.
#include "features/progression/guide/GuideRequests.h"

#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "app/bridges/GameLogManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "state/local/LocalData.h"

namespace Orvex::Guide {
namespace {

using Net::OXRestClient;
using Net::RestRequest;

// State 0 means unfinished and 1 finished, and an entry only moves upward. If the journal holds 1
// for an id, a later 0 returns early, so starting a guide again cannot undo its finish. If it
// holds 0, a 1 replaces it and is saved. An unchanged entry skips the disk write, but the callers
// still send their request.
void Journal(std::uint32_t id, std::int32_t state) {
    auto& local = Data::LocalData::Instance();
    auto& journal = local.GuideState();
    const auto it = journal.find(id);
    if (state == 0 ? it != journal.end() : it != journal.end() && it->second != 0)
        return;
    journal[id] = state;
    local.Save();
}

}  // namespace

void AddUnfinishedGuide(OXRestClient& rest, std::uint32_t id, GuideCallback callback) {
    Journal(id, 0);
    RestRequest<Message::CommonMsg> request("Guide", "AddUnfinishedGuide");
    request.AddParameter("id", id);
    Net::CallWith<Message::CommonMsg>(
        rest, std::move(request),
        {.Settled =
             [callback = std::move(callback)](const Message::CommonMsg& reply) {
                 if (callback)
                     callback(reply);
             }},
        false);
}

namespace {

// Shared by both finish requests. The caller's callback runs first and sees refused replies too,
// so it must check success() itself; the analytics event follows only when the reply reports
// success.
GuideCallback FinishReply(std::uint32_t id, GuideCallback callback) {
    return [id, callback = std::move(callback)](const Message::CommonMsg& reply) {
        if (callback)
            callback(reply);
        if (reply.success())
            App::GameLogManager::OnFinishGuideEvent(id);
    };
}

}  // namespace

void MarkGuideFinished(OXRestClient& rest, std::uint32_t id, GuideCallback callback) {
    Journal(id, 1);
    RestRequest<Message::CommonMsg> request("Guide", "MarkFinished");
    request.AddParameter("id", id);
    // The id is copied into the reply handler and the callback moved into it, so both outlive this
    // call while the request is under way.
    Net::CallWith<Message::CommonMsg>(rest, std::move(request),
                                      {.Settled = FinishReply(id, std::move(callback))}, false);
}

void ForceMarkGuideFinish(OXRestClient& rest, std::uint32_t id, GuideCallback callback) {
    Journal(id, 1);
    RestRequest<Message::CommonMsg> request("Guide", "MarkFinishedForce");
    request.AddParameter("id", id);
    Net::CallWith<Message::CommonMsg>(rest, std::move(request),
                                      {.Settled = FinishReply(id, std::move(callback))}, false);
}

}  // namespace Orvex::Guide
