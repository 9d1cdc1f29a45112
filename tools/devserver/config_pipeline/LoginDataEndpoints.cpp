// The login screens' look-ups of the local server: a character's summary by id ("Login/GetData"), the
// signed-in character's record as JSON ("CharacterData/Get", its activity day turned) and the
// deletion of a character of the caller's account ("Common/DeleteCharacter"); on the socket, the
// sign-in record (GetCharacterData) with the day's daily tasks and the stored mails too.
#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "devserver/state/PlayerRecords.h"
#include "devserver/DevServer.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/modes/GroupRooms.h"
#include "devserver/state/OpenBattles.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/socket/SocketServerPart.h"
#include "platform/base/DateTime.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevRankings.h"
#include "devserver/social/DevSocial.h"

namespace devserver {

namespace {

// The caller's own character of that id; 404 for another account's or a missing one.
DevCharacter OwnCharacter(const DevRequest& request, std::uint32_t id) {
    const DevSession& session = request.RequireSession();
    auto character = request.State().FindCharacter(id);
    if (!character || character->AccountId != session.AccountId)
        throw DevHttpError(404, "no such character");
    return *character;
}

Orvex::Data::SimpleUserData GetData(const DevRequest& request) {
    const DevCharacter character =
        OwnCharacter(request, static_cast<std::uint32_t>(request.Int("id")));
    // Entering the game with it is its last login, which others' lists and rankings show.
    if (!character.Data.empty()) {
        DevGuilds::ChangeCharacter(
            request.State(), character.Id, [](Orvex::Data::CharacterDataProto& r) {
                SetTimestamp(r.mutable_lastlogin(), platform::DateTime::UtcNow());
            });
    }
    // The record's own summary; a character without a stored record shows its id and name.
    Orvex::Data::SimpleUserData summary = PlayerRecords::Summary(request.State(), character.Id)
                                              .value_or(Orvex::Data::SimpleUserData());
    summary.set_id(character.Id);
    if (summary.name().empty())
        summary.set_name(character.Name);
    return summary;
}

Orvex::Data::CharacterDataProto CharacterGet(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    for (const DevCharacter& c : request.State().Characters(session.AccountId)) {
        if (c.ServerId == request.Server().Options().ServerId) {
            Orvex::Data::CharacterDataProto record;
            record.ParseFromString(WithTodaysActivityFlags(request.Server(), c.Id, c.Data));
            return record;
        }
    }
    throw DevHttpError(404, "no character on this server");
}

// The stored record of the player's first character on this server ("no message" when there is
// none), until the character login records which one was chosen.
socket::SocketReply SocketCharacterRecord(DevServer& server, const socket::SocketRequest& request) {
    for (const DevCharacter& c :
         server.State().Characters(static_cast<std::uint32_t>(request.Player))) {
        if (c.ServerId == server.Options().ServerId)
            return WithTodaysActivityFlags(server, c.Id,
                                           WithTodaysDailyTasks(server, c.Id, c.Data)) +
                   DevSocial::LoginMails(server.State(), c.Id);
    }
    return std::string();
}

void RegisterLoginDataCommands(socket::SocketCommandRegistry& commands, DevServer& server) {
    commands.Register(
        Orvex::Net::RPCCmd::GetCharacterData,
        [&server](const socket::SocketRequest& r) { return SocketCharacterRecord(server, r); });
}

Orvex::Message::CommonMsg DeleteCharacter(const DevRequest& request) {
    const auto session = request.State().LookupToken(request.Text("token"));
    Orvex::Message::CommonMsg reply;
    const auto character =
        request.State().FindCharacter(static_cast<std::uint32_t>(request.Int("cid")));
    if (!session || !character || character->AccountId != session->AccountId) {
        reply.set_message("no such character");
        return reply;
    }
    // Nothing of it stays behind: its room, guild, applications, duel place and open battles go.
    DevServer& server = request.Server();
    if (auto* part = server.Part<socket::SocketServerPart>();
        part != nullptr && part->Socket() != nullptr)
        LeaveGroupRoom(server, *part->Socket(), character->AccountId);
    DevGuilds::ForgetCharacter(server, character->Id);
    DevState& state = request.State();
    const std::int64_t id{character->Id};
    state.Transaction([&] {
        const auto rank = state.Select("SELECT rank FROM duel_ranks WHERE character = ?", {id});
        if (!rank.empty()) {
            state.Execute("DELETE FROM duel_ranks WHERE character = ?", {id});
            state.Execute("UPDATE duel_ranks SET rank = rank - 1 WHERE rank > ?", {rank[0][0]});
        }
        OpenBattles::Forget(state, character->Id);
        DevRankings::Forget(state, character->Id);
        state.Execute("DELETE FROM characters WHERE id = ?", {id});
    });
    reply.set_success(true);
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Login", "GetData", Orvex::Data::SimpleUserData, GetData);
DEVSERVER_ENDPOINT(Game, "CharacterData", "Get", Orvex::Data::CharacterDataProto, CharacterGet);
DEVSERVER_ENDPOINT(Center, "Common", "DeleteCharacter", Orvex::Message::CommonMsg, DeleteCharacter);
DEVSERVER_SOCKET_COMMANDS(RegisterLoginDataCommands);

}  // namespace devserver
