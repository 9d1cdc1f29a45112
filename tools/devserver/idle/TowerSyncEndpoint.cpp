// "Tower/Sync": the tower battle's floor report. The span since the last report is settled first (its
// experience, and the rank the total gives). Each won entry moves the stored tower floor (and the
// best floor) up one, short of the table's last floor; each lost one moves it down one, not below 1.
// A floor climbed (the report ending above the floor it began on) leaves one box of the box table
// for the client to show, as the time away pays one a floor, while fewer than kMostTowerBoxes wait:
// a win on the last floor climbs nothing, so it pays the span's experience and no box, and the
// answer keeps the top floor, where the battle stops. A best floor risen past targets of the week's
// first-reach rewards pays each such target once (the week's best floor starts again at 1 when the
// week turns), its new totals in RewardItems. It needs the tower character a login made.
// One transaction.
#include <algorithm>
#include <cstdint>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "data/idle/TowerStageTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/ModeForm.h"
#include "devserver/idle/TowerRecord.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::TowerStageTable;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::TowerBattleHookMsg;
using Orvex::Message::TowerResponseMsg;

TowerResponseMsg Sync(const DevRequest& request) {
    const auto report = ModeForm::Read<TowerBattleHookMsg>(request, "report");
    // The records are read so that a malformed one is refused; the server keeps no battle record.
    (void)ModeForm::ReadIfSent<Orvex::DataStructs::DetailPlayerBattleInfo>(request, "battleRecord");
    (void)ModeForm::ReadIfSent<Orvex::DataStructs::DetailPlayerBattleInfo>(request,
                                                                           "battleRecordVs");
    const std::uint32_t top = ServerTable<TowerStageTable>(request.Server())->MaxFloor();
    const platform::DateTime now = platform::DateTime::UtcNow();
    return TransactTower<TowerResponseMsg>(
        request, [&](CharacterDataProto& record, Orvex::Data::TowerCharacterDataProto& tower,
                     TowerResponseMsg& reply) {
            if (tower.has_lastreport())
                *reply.mutable_previousreport() = tower.lastreport();
            reply.set_rewardexp(SettleTowerSpan(request.Server(), tower, now));
            const std::uint32_t from = std::max<std::uint32_t>(1, tower.floor());
            std::uint32_t floor = from;
            for (const auto& battle : report.battles()) {
                if (battle.win()) {
                    if (floor < top)
                        ++floor;
                } else {
                    floor = std::max<std::uint32_t>(1, floor - 1);
                }
            }
            tower.set_floor(floor);
            const std::uint32_t best = tower.bestfloor();
            tower.set_bestfloor(std::max(best, floor));
            PayFirstReaches(request.Server(), record, best, reply.mutable_rewarditems());
            SetTimestamp(tower.mutable_lastreport(), now);
            // A box for each floor the report ends above where it began: a floor lost and won
            // again pays nothing more, and the boxes held stay within kMostTowerBoxes.
            const auto room =
                static_cast<std::uint32_t>(std::max(0, kMostTowerBoxes - tower.towerboxes_size()));
            for (std::uint32_t climbed = std::min(floor > from ? floor - from : 0, room);
                 climbed > 0; --climbed) {
                *reply.add_towerboxes() = AddTowerBox(request.Server(), tower, floor - climbed + 1);
            }
            reply.set_floor(tower.floor());
            reply.set_bestfloor(tower.bestfloor());
            reply.set_currentlevel(tower.currentlevel());
            reply.set_exp(tower.exp());
            *reply.mutable_lastreport() = tower.lastreport();
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Tower", "Sync", TowerResponseMsg, Sync);

}  // namespace devserver
