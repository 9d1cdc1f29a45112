// The floor-boss announcement of OXRestClient. The server answers with its time, which the client
// clock follows; the reply's Success is not read.
#include <string>

#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include "Messages/CommonMsg.pb.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/DateTime.h"

namespace Orvex::Net {

void OXRestClient::OnFightWithBossReply(const Message::CommonMsg& reply) {
    const std::string& text = reply.message();
    if (text.empty())
        return;
    // The JSON form of a timestamp: an RFC 3339 text in quotes.
    google::protobuf::Timestamp stamp;
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    if (!quoted ||
        !google::protobuf::util::TimeUtil::FromString(text.substr(1, text.size() - 2), &stamp)) {
        Flint::FlintLog::LogError("FightWithBoss: the reply's time " + text + " is no timestamp");
        return;
    }
    Flint::ClientTime::setTime(platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos()));
}

void OXRestClient::FightWithBoss(std::function<void()>) {
    RestRequest<Message::CommonMsg> request("BossFight", "FightWithBoss");
    Call<Message::CommonMsg>(std::move(request), &OXRestClient::OnFightWithBossReply, false, {},
                             nullptr, 0);
}

}  // namespace Orvex::Net
