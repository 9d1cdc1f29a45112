/*
 * Applies treasure-map replies to the board and keeps the action points running. ApplyProcess
 * handles an opened tile and, for a fight, stores it in BattleTile; ApplyHuntResult or
 * ApplyEncounterResult later passes the outcome to Settle, which changes that tile and releases
 * it. Tile state is written straight to the board, while items, chests, daily tasks and the
 * cleared board go to the sink. The board keeps the action point moment on the server's clock, and
 * the countdown receives it shifted to the device's.
 */
#include "data/modes/SearchMapRules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "data/modes/ISearchMapStateSink.h"
#include "data/modes/TileType.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

namespace {

using Config::TileType;
constexpr int kTiles = SearchMapBoard::kTiles;
// One bit per tile, bits 0 to 24; masking with it drops higher bits, which would otherwise upset
// the comparison in IsCleared.
constexpr std::int32_t kMask = (1 << kTiles) - 1;

bool OnBoard(std::int32_t tile) {
    return tile >= 0 && tile < kTiles;
}
// Decodes reply fields in which 0 means nothing was sent. Callers test for at least 1 before using
// the result, so a sent 1 can still stand for tile or value 0, and 25 gives 12.
std::int32_t Halved(std::int32_t value) {
    return value >> 1;
}

// The tile at row and column offsets from index, or -1 off the board (a row never wraps).
std::int32_t Neighbour(std::int32_t index, int rowOffset, int columnOffset) {
    // Row and column are checked separately because index arithmetic alone would run into the next
    // row: the right neighbour of tile 4 would become 5, but column 5 is rejected here.
    const int row = index / 5 + rowOffset, column = index % 5 + columnOffset;
    if (row < 0 || row > 4 || column < 0 || column > 4)
        return -1;
    return row * 5 + column;
}

// The moment of a timestamp, or nothing for one out of range.
bool ReadMoment(const google::protobuf::Timestamp& stamp, platform::DateTime& moment) {
    // The assignment happens only after the conversion succeeds, so on failure the caller's moment
    // keeps its earlier value.
    try {
        moment = platform::DateTime::FromTimestamp(stamp.seconds(), stamp.nanos());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Compares the values as sent, before halving. The reply must hold exactly one type and one
// detail, so a block reply is never taken for a fight.
bool IsFight(const Message::SearchMapMsg& reply) {
    return reply.tiletype_size() == 1 && reply.detailtype_size() == 1 &&
           (reply.tiletype(0) == 5 || reply.tiletype(0) == 105) && reply.detailtype(0) == 7;
}

// The entries describe the 3 x 3 block around index, row by row, with k = 4 the tile itself.
// Around tile 12, k = 0 is tile 6 and k = 8 is tile 18; around tile 0, k = 0 lies off the board
// and is skipped.
void UpdateBlock(SearchMapBoard& board, std::int32_t index, const Message::SearchMapMsg& reply) {
    if (!OnBoard(index))
        return;
    const int count = std::min(reply.tiletype_size(), 9);
    for (int k = 0; k < count; ++k) {
        // Type 0 skips the whole entry, so its detail and remaining count are ignored too.
        if (reply.tiletype(k) == 0)
            continue;
        const std::int32_t tile = Neighbour(index, k / 3 - 1, k % 3 - 1);
        if (tile < 0)
            continue;
        if (k < reply.detailtype_size() && reply.detailtype(k) >= 1)
            board.Details[tile] = Halved(reply.detailtype(k));
        if (reply.tiletype(k) >= 1)
            board.Types[tile] = Halved(reply.tiletype(k));
        // A single remaining count belongs to the opened tile and is applied by ApplyProcess; only
        // a longer list runs parallel to the block. The count is stored as sent, without halving.
        if (reply.remainning_size() > 1 && k < reply.remainning_size())
            board.Remainning[tile] = reply.remainning(k);
    }
}

void ReceiveChest(const Message::SearchMapMsg& reply, ISearchMapStateSink& sink, bool toQueue) {
    if (!reply.has_chest())
        return;
    sink.ReceiveBlessChest(reply.chest(), toQueue);
    sink.AdvanceDailyTask(ISearchMapStateSink::DailyCounter::BlessChest, 1);
}

void AfterBattle(SearchMapBoard& board, const Message::SearchMapMsg& reply,
                 ISearchMapStateSink& sink) {
    if (board.IsCleared())
        sink.BoardCleared();
    if (reply.has_supporterartifact())
        sink.AddSupporterArtifact(reply.supporterartifact(), true);
}

}  // namespace

SearchMapBoard SearchMapBoard::FromRecord(const SearchMapData& record) {
    SearchMapBoard board;
    board.Floor = record.floor();
    board.ActionPoint = record.actionpoint();
    // An unreadable timestamp leaves the default moment in place.
    ReadMoment(record.actionpointtime(), board.ActionPointTime);
    const auto copy = [](const auto& from, std::array<std::int32_t, kTiles>& to) {
        for (int i = 0; i < kTiles && i < from.size(); ++i)
            to[i] = from.Get(i);
    };
    copy(record.tiletypedatas(), board.Types);
    copy(record.tiledetaildatas(), board.Details);
    copy(record.remainning(), board.Remainning);
    board.Openned = record.openned() & kMask;
    board.Props.assign(record.props().begin(), record.props().end());
    return board;
}

bool SearchMapBoard::IsCleared() const {
    // A tile opened but still holding a chest, a reward or type 0 keeps the board uncleared, so
    // both the mask and the types must be current when this is called.
    if ((Openned & kMask) != kMask)
        return false;
    return std::all_of(Types.begin(), Types.end(), [](std::int32_t t) {
        return t == static_cast<std::int32_t>(TileType::EndPoint) ||
               t == static_cast<std::int32_t>(TileType::Empty) ||
               t == static_cast<std::int32_t>(TileType::Empty_);
    });
}

SearchMapRules::Outcome SearchMapRules::ApplyProcess(SearchMapBoard& board, std::int32_t index,
                                                     const Message::SearchMapMsg& reply,
                                                     ISearchMapStateSink& sink,
                                                     ActionPointCountdown& countdown,
                                                     platform::DateTime deviceNow,
                                                     platform::TimeSpan serverLead) {
    // A refused reply returns before anything changes, neither board, sink nor countdown.
    if (!reply.success())
        return Outcome::Refused;
    sink.AdvanceDailyTask(ISearchMapStateSink::DailyCounter::SearchHp, 1);
    if (reply.items_size() > 0)
        sink.AddItems({reply.items().begin(), reply.items().end()});
    for (const auto& prop : reply.props()) {
        // The low two bits of the id choose the slot: id 6 gives 2 and slot 1. Ids whose low bits
        // are 0 have no slot and are skipped. The list grows with zeros up to the slot, and the
        // count replaces the old one instead of adding to it.
        const int slot = static_cast<int>(prop.id() & 3) - 1;
        if (slot < 0)
            continue;
        if (board.Props.size() <= static_cast<std::size_t>(slot))
            board.Props.resize(static_cast<std::size_t>(slot) + 1);
        board.Props[static_cast<std::size_t>(slot)] = prop.count();
    }
    // Runs before the tile updates, so a type sent for the same tile further down wins over the
    // end point.
    if (reply.endpoint() >= 1 && OnBoard(Halved(reply.endpoint())))
        board.Types[Halved(reply.endpoint())] = static_cast<std::int32_t>(TileType::EndPoint);
    ReceiveChest(reply, sink, false);

    // In a fight the opened tile keeps its type and detail, because the detail on the board tells
    // which battle to start.
    const bool fight = IsFight(reply);
    if (reply.tiletype_size() != 1) {
        UpdateBlock(board, index, reply);
    } else if (!fight && OnBoard(index)) {
        if (reply.detailtype_size() == 1 && reply.detailtype(0) >= 1)
            board.Details[index] = Halved(reply.detailtype(0));
        if (reply.tiletype(0) >= 1)
            board.Types[index] = Halved(reply.tiletype(0));
    }
    if (reply.remainning_size() == 1 && OnBoard(index))
        board.Remainning[index] = reply.remainning(0);

    // A start point means a new floor. Everything written to the tiles above is wiped, and the
    // opened mask in the reply is ignored in favour of the start tile alone: 25 opens tile 12, so
    // the mask becomes 1 << 12.
    const std::int32_t start = Halved(reply.startpoint());
    if (reply.startpoint() >= 1 && OnBoard(start)) {
        board.Types.fill(0);
        board.Details.fill(0);
        board.Remainning.fill(0);
        board.Floor = reply.floor();
        board.Types[start] = static_cast<std::int32_t>(TileType::Empty);
        board.Openned = 1 << start;
    } else {
        // The mask replaces the old one rather than being merged with it.
        board.Openned = Halved(reply.openned()) & kMask;
    }
    // Has to follow the type and mask updates. On a new floor just one tile is open, so the check
    // fails there.
    if (board.IsCleared())
        sink.BoardCleared();
    if (reply.has_supporterartifact())
        sink.AddSupporterArtifact(reply.supporterartifact(), false);

    board.ActionPoint = reply.actionpoint();
    platform::DateTime moment;
    if (ReadMoment(reply.actionpointtime(), moment))
        board.ActionPointTime = moment;
    // Subtracting the lead puts the moment on the device clock: with the server 30 seconds ahead,
    // 10:00:30 becomes 10:00:00. An unreadable moment in the reply leaves the previous one in use.
    countdown.Set(board.ActionPoint, board.ActionPointTime - serverLead, deviceNow);

    if (fight && OnBoard(index)) {
        board.BattleTile = index;
        return Outcome::Fight;
    }
    return Outcome::Applied;
}

// Without a running battle nothing happens, so settling twice changes the tile once.
void SearchMapRules::Settle(SearchMapBoard& board, bool won) {
    if (!OnBoard(board.BattleTile))
        return;
    const int tile = board.BattleTile;
    if (won) {
        // 17 is 1 x 16 + 1, a total of one with one left.
        board.Remainning[tile] = 17;
        board.Types[tile] = static_cast<std::int32_t>(TileType::Chest);
    } else {
        board.Types[tile] = static_cast<std::int32_t>(TileType::Empty);
    }
    board.Details[tile] = 0;
    board.BattleTile = -1;
}

bool SearchMapRules::ApplyHuntResult(SearchMapBoard& board, bool won,
                                     const Message::SearchMapMsg& reply,
                                     ISearchMapStateSink& sink) {
    // A refused hunt result leaves the battle tile set and unsettled.
    if (!reply.success())
        return false;
    sink.SetItemCounts(reply.items());
    Settle(board, won);
    AfterBattle(board, reply, sink);
    return true;
}

bool SearchMapRules::ApplyEncounterResult(SearchMapBoard& board, bool won,
                                          const Message::SearchMapMsg& reply,
                                          ISearchMapStateSink& sink) {
    // Settling and the chest come before the success check, so unlike a hunt, a refused encounter
    // still releases its tile and hands over its chest.
    Settle(board, won);
    ReceiveChest(reply, sink, true);
    if (!reply.success()) {
        Flint::FlintLog::LogError("encounter result refused: " + reply.message());
        return false;
    }
    sink.EncounterFinished(won);
    AfterBattle(board, reply, sink);
    return true;
}

void SearchMapRules::CatchUp(SearchMapBoard& board, platform::DateTime now) {
    if (board.ActionPoint >= ActionPointCountdown::kMax)
        return;
    // With 10 points and 13 minutes passed, 13 / 5 adds 2 points and the moment moves 10 minutes,
    // so the remaining 3 count towards the next point. From 148 points, 23 minutes would give 152;
    // the clamp adds only 2.
    const auto minutes = static_cast<std::int64_t>((now - board.ActionPointTime).TotalMinutes());
    const std::int64_t points =
        std::clamp<std::int64_t>(board.ActionPoint + minutes / 5, 0, ActionPointCountdown::kMax);
    const std::int64_t added = points - board.ActionPoint;
    board.ActionPointTime +=
        platform::TimeSpan::FromTicks(added * 5 * platform::TimeSpan::TicksPerMinute);
    board.ActionPoint = static_cast<std::int32_t>(points);
}

void ActionPointCountdown::Set(std::int32_t points, platform::DateTime reference,
                               platform::DateTime now) {
    _points = points;
    if (points >= kMax) {
        _seconds = 0;
        return;
    }
    const auto elapsed = static_cast<std::int64_t>((now - reference).TotalSeconds());
    // The seconds run to the full cap, not to the next point: 148 points with 70 seconds elapsed
    // give 300 x 2 - 70 = 530.
    _seconds = std::max<std::int64_t>(0, kSecondsPerPoint * (kMax - points) - elapsed);
}

std::int32_t ActionPointCountdown::Tick() {
    if (!Running())
        return _points;
    // From 530 seconds and 148 points, the 230th tick reaches 300 and gives point 149, and 300
    // ticks later 0 gives point 150 and the countdown stops.
    --_seconds;
    if (_seconds % kSecondsPerPoint == 0)
        ++_points;
    return _points;
}

std::string ActionPointCountdown::NextPointText() const {
    // The remainder is the part before the next point: 530 seconds leave 230, shown as 03m:50s.
    const std::int64_t left = _seconds % kSecondsPerPoint;
    char text[16];
    std::snprintf(text, sizeof text, "%02lldm:%02llds", static_cast<long long>(left / 60),
                  static_cast<long long>(left % 60));
    return text;
}

}  // namespace Orvex::Data
