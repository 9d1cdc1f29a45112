// What the player state's post-processing sends at login and every second: the vault unlock start
// ("Vault"/"BeginUnlock": the unlock countdown begins now) and the completion of a due rune research
// ("Library"/"FinishResearch": the rune is done and the research slot empties; early is refused).
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LibraryMsg.pb.h"
#include "data/hero/RuneUnlockTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/progression/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::Message::CommonMsg;
using Orvex::Message::LibraryMsg;
using platform::DateTime;

CommonMsg BeginUnlock(const DevRequest& request) {
    CommonMsg reply;
    ChangeCharacterRecord(request, [&](CharacterDataProto& record) {
        if (record.has_artifactunlocktime()) {
            reply.set_message("已开始解锁");
            return;
        }
        SetTimestamp(record.mutable_artifactunlocktime(), DateTime::UtcNow());
        reply.set_success(true);
    });
    return reply;
}

LibraryMsg FinishResearch(const DevRequest& request) {
    const auto runeId = static_cast<std::uint32_t>(request.Int("runeId"));
    const auto runes = ServerTable<Orvex::Config::RuneUnlockTable>(request.Server());
    LibraryMsg reply;
    ChangeCharacterRecord(request, [&](CharacterDataProto& record) {
        if (record.researchingrune() != runeId) {
            reply.set_message("没有进行中的研究");
            return;
        }
        for (auto& rune : *record.mutable_runes()) {
            if (rune.id() != runeId)
                continue;
            const auto hours = Orvex::Config::RuneUnlockTable::GetResearchTime(
                runes->GetOneRuneUnlockById(runeId));
            const DateTime due =
                DateTime::FromTimestamp(rune.starttime().seconds(), rune.starttime().nanos()) +
                platform::TimeSpan::FromHours(hours);
            if (DateTime::UtcNow() < due) {
                reply.set_message("研究尚未完成");
                return;
            }
            rune.set_isdone(true);
            record.set_researchingrune(0);
            *reply.mutable_targetrune() = rune;
            reply.set_coin(record.coin());
            reply.set_success(true);
            return;
        }
        reply.set_message("没有进行中的研究");
    });
    return reply;
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "Vault", "BeginUnlock", Orvex::Message::CommonMsg, devserver::BeginUnlock);
DEVSERVER_ENDPOINT(Game, "Library", "FinishResearch", Orvex::Message::LibraryMsg,
                   devserver::FinishResearch);
