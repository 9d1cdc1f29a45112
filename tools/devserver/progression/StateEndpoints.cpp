// What the player state's post-processing sends at login: the vault unlock start ("Vault"/
// "BeginUnlock": the unlock countdown begins now). The rune research it finishes every second is
// one of the library requests.
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::CommonMsg;
using platform::DateTime;

CommonMsg BeginUnlock(const DevRequest& request) {
    return Transact<CommonMsg>(request, [&](CharacterDataProto& record, CommonMsg&) {
        if (record.has_artifactunlocktime()) {
            throw Refusal{"已开始解锁"};
        }
        SetTimestamp(record.mutable_artifactunlocktime(), DateTime::UtcNow());
    });
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "Vault", "BeginUnlock", Orvex::Message::CommonMsg, devserver::BeginUnlock);
