// "BossFight/FightWithBoss": the client announces a floor-boss challenge. Nothing is stored; the
// reply carries the server's time as the JSON form of a timestamp, which the client sets its clock
// to.
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/util/time_util.h>

#include "Messages/CommonMsg.pb.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/state/DevCharacterRecord.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

Orvex::Message::CommonMsg FightWithBoss(const DevRequest&) {
    google::protobuf::Timestamp now;
    SetTimestamp(&now, platform::DateTime::UtcNow());
    Orvex::Message::CommonMsg reply;
    reply.set_success(true);
    reply.set_message('"' + google::protobuf::util::TimeUtil::ToString(now) + '"');
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "BossFight", "FightWithBoss", Orvex::Message::CommonMsg, FightWithBoss);

}  // namespace devserver
