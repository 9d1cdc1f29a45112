/*
 * Applies treasure-map replies to the signed-in player's record. Each map reply follows one path:
 * the board is copied out of the record, SearchMapRules changes the copy and reaches the rest of
 * the state through the sink, and the copy is written back. The weekly task reward does the same
 * with its own record and rules, then shows the gains. Changes to a board or task copy are lost
 * unless Write follows.
 */
#include "state/updates/SearchMapReplies.h"

#include <string>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/modes/SearchWeekTaskRules.h"
#include "framework/ClientTime.h"
#include "net/ReplyPolicy.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t RewardTitle = 10184;
constexpr std::int32_t MinutesPerPoint = 5;

// Null, with an error logged, when the player has no record; callers must test for it. The record
// stays owned by the user data.
SearchMapDataDefine* Map() {
    const auto& map = UserData::Instance().SearchMapData();
    if (!map)
        Flint::FlintLog::LogError("treasure map: the player has no treasure-map record");
    return map.get();
}

// Shared by the hunt and encounter results. The board is written back even when `apply` returns
// false, so that result does not mean the board is unchanged. The stored monster artifact is
// dropped only on a successful reply, before the rules run.
template <class Apply>
bool Settle(const Apply& apply, const Message::SearchMapMsg& reply) {
    SearchMapDataDefine* map = Map();
    if (map == nullptr)
        return false;
    SearchMapBoard board = map->Board();
    if (reply.success())
        map->SetMonsterArtifactProto(nullptr);
    const bool applied = apply(board);
    map->Write(board);
    return applied;
}

}  // namespace

// Refused covers both a missing record and a reply the rules turn down; in either case the board
// and the countdown are left alone.
SearchMapRules::Outcome SearchMapReplies::ApplyProcess(std::int32_t index,
                                                       const Message::SearchMapMsg& reply) {
    SearchMapDataDefine* map = Map();
    if (map == nullptr)
        return SearchMapRules::Outcome::Refused;
    SearchMapBoard board = map->Board();
    const std::int32_t battleTile = board.BattleTile;
    ActionPointCountdown countdown;  // the store's own countdown runs instead
    const auto outcome =
        SearchMapRules::ApplyProcess(board, index, reply, StoreSinks::SearchMap(), countdown,
                                     Flint::ClientTime::Now(), platform::TimeSpan::Zero());
    if (outcome == SearchMapRules::Outcome::Refused)
        return outcome;
    // Puts back the battle tile held before the call, so whatever the rules did to it in the copy
    // does not reach the record.
    board.BattleTile = battleTile;
    map->Write(board);
    // The countdown starts from the server's time when the reply has one, else from the client's
    // present time.
    const platform::DateTime moment = reply.has_actionpointtime()
                                          ? Flint::ClientTime::FromServer(reply.actionpointtime())
                                          : Flint::ClientTime::Now();
    UserData::Instance().SetVitalityHPTime(map->ActionPoint(), moment,
                                           map->ActionPointTimeObservable(), MinutesPerPoint,
                                           ActionPointCountdown::kMax);
    return outcome;
}

bool SearchMapReplies::ApplyHuntResult(bool won, const Message::SearchMapMsg& reply) {
    return Settle(
        [&](SearchMapBoard& board) {
            return SearchMapRules::ApplyHuntResult(board, won, reply, StoreSinks::SearchMap());
        },
        reply);
}

bool SearchMapReplies::ApplyEncounterResult(bool won, const Message::SearchMapMsg& reply) {
    return Settle(
        [&](SearchMapBoard& board) {
            return SearchMapRules::ApplyEncounterResult(board, won, reply, StoreSinks::SearchMap());
        },
        reply);
}

// A failed reply shows the server's text and changes nothing. A successful one returns true even
// if it brought no items to show.
bool SearchMapReplies::ApplyWeekTaskReward(std::uint32_t id,
                                           const Message::SuperMarketGiftMsg& reply) {
    if (!reply.success()) {
        Net::ShowServerText(reply);
        return false;
    }
    const auto& tasks = UserData::Instance().SearchMapWeekTask();
    // Without a task record the rules work on an empty one, so the reward is still applied through
    // the sink; the record is then discarded, as there is nowhere to write it.
    SearchMapWeekTask record = tasks ? tasks->Wire() : SearchMapWeekTask{};
    for (const auto& item : reply.items())
        Flint::FlintLog::Log("SearchMap/GetReward item " + std::to_string(item.id()) + " x" +
                             std::to_string(item.count()));
    const auto gains = SearchWeekTaskRules::ApplyReward(id, reply, record, StoreSinks::WeekTask());
    if (tasks)
        tasks->Write(record);
    std::vector<std::pair<std::uint32_t, std::int64_t>> shown;
    for (const auto& gain : gains)
        shown.emplace_back(gain.id(), gain.count());
    if (!shown.empty())
        StateTargets::Current().PopReward(shown, RewardTitle);
    return true;
}

}  // namespace Orvex::Data
