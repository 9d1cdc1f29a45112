/*
 * Builds each tutorial report as a "Guide" request and passes it to one shared sender, which hands
 * it to the game server client with an empty reply handler.
 */
#include "features/progression/guide/TutorialRequests.h"

#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"

namespace Orvex::Guide {
namespace {

void Send(Net::RestRequest<Message::CommonMsg> request) {
    auto* rest = Net::OXRestClient::Instance();
    // Without a client the report is logged and dropped; it is not kept for a later connection.
    if (rest == nullptr) {
        Flint::FlintLog::LogError("tutorial report without a game server connection");
        return;
    }
    Net::CallWith<Message::CommonMsg>(*rest, std::move(request),
                                      {.Settled = [](const Message::CommonMsg&) {}}, false);
}

}  // namespace

void FinishTutorial() {
    Send(Net::RestRequest<Message::CommonMsg>("Guide", "FinishTutorial"));
}

void LogTutorialGuide(std::uint32_t id) {
    Net::RestRequest<Message::CommonMsg> request("Guide", "LogTutorialGuide");
    request.AddParameter("id", id);
    Send(std::move(request));
}

}  // namespace Orvex::Guide
