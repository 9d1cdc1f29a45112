/*
 * Keeps one best time per character and floor in the table floor_clears and serves a floor's
 * ranking from it. AddClear writes the times; the message endpoint then updates an existing row,
 * so a clear has to come before a message. Ranking reads the table on demand, joins each row to
 * the character's stored record, and is what the socket command returns. No ranking is held in
 * memory here, so a new time or message shows at the next request.
 */
#include "devserver/modes/FloorRanks.h"

#include "DataStructs/RankData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/social/PushBody.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/state/ModeRecord.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

constexpr int kPlaces = 10;  // places a floor's ranking keeps

// "/CharacterData/LeaveMsg": the player's own message on a floor it ranks on, stored as sent (the
// screen escapes it when it shows it).
Orvex::Message::CommonMsg LeaveMsg(const DevRequest& request) {
    const std::int64_t floor = request.Int("floor");
    const std::string& text = request.Text("msg");
    const auto record = ModeRecord::Read(request);
    DevState& state = request.State();
    Orvex::Message::CommonMsg reply;
    state.Transaction([&] {
        // An UPDATE without a matching row would change nothing and raise no error; this check
        // gives such a player an answer instead.
        if (state
                .Select("SELECT 1 FROM floor_clears WHERE character_id = ? AND floor = ?",
                        {std::int64_t{record.id()}, floor})
                .empty()) {
            reply.set_message("没有该层的通关记录");
            return;
        }
        state.Execute("UPDATE floor_clears SET message = ? WHERE character_id = ? AND floor = ?",
                      {text, std::int64_t{record.id()}, floor});
        reply.set_success(true);
    });
    return reply;
}

// "/Dev/FloorClear": records a clear of floor by player in seconds (a faster one only improves it),
// for tests that need a ranking.
Orvex::Message::CommonMsg FloorClear(const DevRequest& request) {
    const std::int64_t player = request.Int("player");
    const std::int64_t floor = request.Int("floor");
    const auto seconds = Orvex::Data::ParseNumber<double>(request.Text("seconds"));
    // Checked before the narrowing casts below, which would turn 4294967296 into 0.
    if (player < 0 || player > 0xFFFFFFFFll || floor < 0 || floor > 0xFFFFFFFFll)
        throw DevHttpError(400, "player and floor are ids");
    // The negated comparison also turns away NaN, which a plain test for a negative number would
    // let through.
    if (!seconds || !(*seconds >= 0))
        throw DevHttpError(400, "seconds is not a number");
    if (!request.State().FindCharacter(static_cast<std::uint32_t>(player)))
        throw DevHttpError(400, "no such player");
    request.State().Transaction([&] {
        FloorRanks::AddClear(request.State(), static_cast<std::uint32_t>(player),
                             static_cast<std::uint32_t>(floor), static_cast<float>(*seconds));
    });
    Orvex::Message::CommonMsg reply;
    reply.set_success(true);
    return reply;
}

}  // namespace

void FloorRanks::AddClear(DevState& state, std::uint32_t characterId, std::uint32_t floor,
                          float seconds) {
    // With 95 seconds stored, a clear in 80 stores 80 and one in 120 leaves 80; the message stays
    // in each case. SQLite accepts this ON CONFLICT only with a unique key on character_id and
    // floor.
    state.Execute(
        "INSERT INTO floor_clears (character_id, floor, seconds) VALUES (?, ?, ?) ON CONFLICT "
        "(character_id, floor) "
        "DO UPDATE SET seconds = MIN(seconds, excluded.seconds)",
        {std::int64_t{characterId}, std::int64_t{floor}, static_cast<double>(seconds)});
}

std::optional<Orvex::Message::FloorTimeRankMsg> FloorRanks::Ranking(DevServer& server,
                                                                    std::uint64_t floor) {
    DevState& state = server.State();
    // Equal times are ordered by the lower character id. The limit applies before the characters
    // are looked up, so a row whose character is gone takes up one of the ten places and the reply
    // has fewer players.
    const auto rows = state.Select(
        "SELECT character_id, seconds, message FROM floor_clears WHERE floor = ? ORDER BY seconds, "
        "character_id LIMIT ?",
        {static_cast<std::int64_t>(floor), std::int64_t{kPlaces}});
    if (rows.empty())
        return std::nullopt;
    Orvex::Message::FloorTimeRankMsg reply;
    auto* entry = reply.add_players();
    entry->set_key(static_cast<std::uint32_t>(floor));
    for (const auto& row : rows) {
        const auto character =
            state.FindCharacter(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
        if (!character)
            continue;
        auto* player = entry->mutable_value()->add_players();
        *player->mutable_data() = ModeRecord::Summary(
            Orvex::Data::SchemaCodec::ParseBinary<Orvex::Data::CharacterDataProto>(
                character->Data));
        player->set_seconds(static_cast<float>(std::get<double>(row[1])));
        // std::get needs text here, and AddClear names no message, so the column's default has to
        // be a string.
        player->set_message(std::get<std::string>(row[2]));
    }
    return reply;
}

DEVSERVER_ENDPOINT(Game, "CharacterData", "LeaveMsg", Orvex::Message::CommonMsg, LeaveMsg);
DEVSERVER_ENDPOINT(Game, "Dev", "FloorClear", Orvex::Message::CommonMsg, FloorClear);

namespace {

void RegisterFloorRankCommands(socket::SocketCommandRegistry& commands, DevServer& server) {
    // The handler keeps a reference to the server, which must outlive the registered command.
    commands.On<Orvex::Message::SingleIdMsg>(
        Orvex::Net::RPCCmd::GetFloorTimeRank,
        [&server](const socket::SocketRequest&, const Orvex::Message::SingleIdMsg& m) {
            return FloorRanks::Ranking(server, m.id());
        });
}

}  // namespace

DEVSERVER_SOCKET_COMMANDS(RegisterFloorRankCommands);

}  // namespace devserver
