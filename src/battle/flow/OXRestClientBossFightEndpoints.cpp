// The floor-boss announcement of OXRestClient. The server answers with its time, which the client
// clock follows; the reply's Success is not read.
#include <exception>
#include <string>

#include <google/protobuf/timestamp.pb.h>

#include "Messages/CommonMsg.pb.h"
#include "data/core/SchemaCodec.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/DateTime.h"

namespace Orvex::Net {

void OXRestClient::OnFightWithBossReply(const Message::CommonMsg& reply) {
    if (reply.message().empty())
        return;
    try {
        const auto stamp =
            Data::SchemaCodec::ParseJson<google::protobuf::Timestamp>(reply.message());
        Flint::ClientTime::setTime(
            platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("FightWithBoss: the reply's time \"" + reply.message() +
                                  "\" is no timestamp: " + e.what());
    }
}

void OXRestClient::FightWithBoss(std::function<void()>) {
    RestRequest<Message::CommonMsg> request("BossFight", "FightWithBoss");
    Call<Message::CommonMsg>(std::move(request), &OXRestClient::OnFightWithBossReply, false, {},
                             nullptr, 0);
}

}  // namespace Orvex::Net
