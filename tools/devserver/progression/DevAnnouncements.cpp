/*
 * Keeps announcements as serialized messages in the state database and sends them over the
 * sockets. Publishing inserts a row and then pushes, while reading rebuilds one message from the
 * rows of a kind; both first add the samples if the options ask for them. The HTTP endpoints and
 * socket commands are thin callers of the same methods, so both ways answer from the same rows.
 */
#include "devserver/progression/DevAnnouncements.h"

#include <filesystem>

#include "devserver/DevServer.h"
#include "Messages/CommonMsg.pb.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/socket/PushCommand.h"
#include "devserver/socket/SocketCommandRegistry.h"
#include "devserver/socket/SocketServer.h"
#include "devserver/socket/SocketServerPart.h"

namespace devserver {

namespace {

void Insert(DevState& state, AnnouncementKind kind, const Orvex::Data::AnnouncementProto& a) {
    // The kind is stored as the enum's number, so renumbering AnnouncementKind would change the
    // meaning of rows already stored.
    state.Execute("INSERT INTO announcements (kind, body) VALUES (?, ?)",
                  {static_cast<std::int64_t>(kind), DevBlob{a.SerializeAsString()}});
}

// The sample list and top notice, into a state that never held an announcement.
void Seed(DevServer& server) {
    DevState& state = server.State();
    // This marker decides, not an empty list, so samples deleted later do not come back.
    if (!state.Select("SELECT done FROM announcements_seeded").empty())
        return;
    state.Execute("INSERT INTO announcements_seeded (done) VALUES (1)");
    // A state that already holds announcements keeps the marker set above but gets no samples.
    if (!state.Select("SELECT id FROM announcements LIMIT 1").empty())
        return;
    const std::filesystem::path folder =
        std::filesystem::path(server.Options().DataDir) / "announcements";
    for (auto [file, kind] : {std::pair{"Announcements.json", AnnouncementKind::List},
                              std::pair{"Top.json", AnnouncementKind::Top}}) {
        Orvex::Message::AnnouncementMsg msg;
        Orvex::Data::SchemaCodec::MergeJson(platform::Files::ReadAllText(folder / file), &msg);
        for (const auto& a : msg.announcements())
            Insert(state, kind, a);
    }
}

void SeedWhereAsked(DevServer& server) {
    if (server.Options().SampleAnnouncements)
        Seed(server);
}

std::size_t PushToAll(DevServer& server, std::uint8_t cmd,
                      const google::protobuf::MessageLite& message) {
    auto* part = server.Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    if (sockets == nullptr)
        return 0;
    std::size_t reached = 0;
    for (const auto& row : server.State().Select("SELECT id FROM accounts")) {
        // Adds up what Push reports for each account, so the sum counts connections, not players.
        reached += sockets->Push(std::get<std::int64_t>(row[0]), cmd, message);
    }
    return reached;
}

Orvex::Message::AnnouncementMsg One(const Orvex::Data::AnnouncementProto& a) {
    Orvex::Message::AnnouncementMsg msg;
    *msg.add_announcements() = a;
    return msg;
}

}  // namespace

std::size_t DevAnnouncements::Publish(DevServer& server, AnnouncementKind kind,
                                      const Orvex::Data::AnnouncementProto& a) {
    // Has to come before the insert: Seed adds nothing once any announcement exists, so the new
    // one would shut the samples out.
    SeedWhereAsked(server);
    Insert(server.State(), kind, a);
    switch (kind) {
        case AnnouncementKind::List:
            // The list is pushed whole, with the row just inserted, whereas the top notice below
            // goes out alone.
            return PushToAll(server, PushCommand(Orvex::Net::RPCCmd::SendAnnouncement),
                             Stored(server, AnnouncementKind::List));
        case AnnouncementKind::Top:
            return PushToAll(server, PushCommand(Orvex::Net::RPCCmd::SendTopAnnouncement), One(a));
        case AnnouncementKind::CentreNotice:
            // Centre notices are stored but not pushed; clients fetch them through "Announce/Get".
            // The 0 is therefore no failure.
            return 0;
    }
    return 0;
}

std::size_t DevAnnouncements::PublishToPlayer(DevServer& server, std::int64_t player,
                                              const Orvex::Data::AnnouncementProto& a) {
    // Neither stores nor seeds anything, so a player who is not connected does not get the notice
    // later.
    auto* part = server.Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    return sockets == nullptr
               ? 0
               : sockets->Push(player, PushCommand(Orvex::Net::RPCCmd::SendPlayerAnnouncement),
                               One(a));
}

Orvex::Message::AnnouncementMsg DevAnnouncements::Stored(DevServer& server, AnnouncementKind kind) {
    SeedWhereAsked(server);
    DevState& state = server.State();
    Orvex::Message::AnnouncementMsg msg;
    // Older top notices stay in the table; the descending order with LIMIT 1 picks the newest.
    const char* sql = kind == AnnouncementKind::Top
                          ? "SELECT body FROM announcements WHERE kind = ? ORDER BY id DESC LIMIT 1"
                          : "SELECT body FROM announcements WHERE kind = ? ORDER BY id";
    for (const auto& row : state.Select(sql, {static_cast<std::int64_t>(kind)})) {
        msg.add_announcements()->ParseFromString(std::get<DevBlob>(row[0]).Bytes);
    }
    return msg;
}

namespace {

Orvex::Message::AnnouncementMsg CentreNotices(const DevRequest& request) {
    return DevAnnouncements::Stored(request.Server(), AnnouncementKind::CentreNotice);
}

// "/Dev/Announce" (kind 0 list, 1 top, 2 centre, 3 player notice; player for 3; title, subtitle,
// contents): publishes one announcement and answers how many connections it reached.
Orvex::Message::CommonMsg Announce(const DevRequest& request) {
    const std::int64_t kind = request.Int("kind");
    Orvex::Data::AnnouncementProto a;
    a.set_title(request.TextOr("title", ""));
    a.set_subtitle(request.TextOr("subtitle", ""));
    a.set_contents(request.TextOr("contents", ""));
    std::size_t reached = 0;
    // 3 is not a value of AnnouncementKind, so it is handled before the cast below, which the
    // range test keeps to 0 to 2. `player` is read only here.
    if (kind == 3) {
        reached = DevAnnouncements::PublishToPlayer(request.Server(), request.Int("player"), a);
    } else if (kind >= 0 && kind <= 2) {
        reached =
            DevAnnouncements::Publish(request.Server(), static_cast<AnnouncementKind>(kind), a);
    } else {
        throw DevHttpError(400, "kind is 0 to 3");
    }
    Orvex::Message::CommonMsg reply;
    reply.set_success(true);
    // The count travels as text in the message field; "0" still comes with success.
    reply.set_message(std::to_string(reached));
    return reply;
}

}  // namespace

DEVSERVER_ENDPOINT(Center, "Announce", "Get", Orvex::Message::AnnouncementMsg, CentreNotices);
DEVSERVER_ENDPOINT(Game, "Dev", "Announce", Orvex::Message::CommonMsg, Announce);

namespace {

void RegisterAnnouncementCommands(socket::SocketCommandRegistry& commands, DevServer& server) {
    // The handlers hold the server by reference, so it has to outlive the registry. They query the
    // rows on each request, so a new announcement shows without registering again.
    commands.Register(
        Orvex::Net::RPCCmd::GetAnnouncement,
        [&server](const socket::SocketRequest&) -> socket::SocketReply {
            return DevAnnouncements::Stored(server, AnnouncementKind::List).SerializeAsString();
        });
    commands.Register(
        Orvex::Net::RPCCmd::GetTopAnnouncement,
        [&server](const socket::SocketRequest&) -> socket::SocketReply {
            return DevAnnouncements::Stored(server, AnnouncementKind::Top).SerializeAsString();
        });
}

}  // namespace

DEVSERVER_SOCKET_COMMANDS(RegisterAnnouncementCommands);

}  // namespace devserver
