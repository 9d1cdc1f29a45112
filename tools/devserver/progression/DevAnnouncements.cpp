#include "devserver/progression/DevAnnouncements.h"

#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/socket/SocketServer.h"
#include "devserver/socket/SocketServerPart.h"

namespace devserver {

namespace {

constexpr std::uint8_t kSendAnnouncement = 13;
constexpr std::uint8_t kSendTopAnnouncement = 24;
constexpr std::uint8_t kSendPlayerAnnouncement = 25;

void EnsureTable(DevState& state) {
    state.Execute(
        "CREATE TABLE IF NOT EXISTS announcements (id INTEGER PRIMARY KEY AUTOINCREMENT, kind "
        "INTEGER NOT NULL, "
        "body BLOB NOT NULL)");
}

std::size_t PushToAll(DevServer& server, std::uint8_t cmd,
                      const google::protobuf::MessageLite& message) {
    auto* part = server.Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    if (sockets == nullptr)
        return 0;
    std::size_t reached = 0;
    for (const auto& row : server.State().Select("SELECT id FROM accounts")) {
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
    DevState& state = server.State();
    EnsureTable(state);
    state.Execute("INSERT INTO announcements (kind, body) VALUES (?, ?)",
                  {static_cast<std::int64_t>(kind), DevBlob{a.SerializeAsString()}});
    switch (kind) {
        case AnnouncementKind::List:
            return PushToAll(server, kSendAnnouncement, Stored(server, AnnouncementKind::List));
        case AnnouncementKind::Top:
            return PushToAll(server, kSendTopAnnouncement, One(a));
        case AnnouncementKind::CentreNotice:
            return 0;
    }
    return 0;
}

std::size_t DevAnnouncements::PublishToPlayer(DevServer& server, std::int64_t player,
                                              const Orvex::Data::AnnouncementProto& a) {
    auto* part = server.Part<socket::SocketServerPart>();
    socket::SocketServer* sockets = part ? part->Socket() : nullptr;
    return sockets == nullptr ? 0 : sockets->Push(player, kSendPlayerAnnouncement, One(a));
}

Orvex::Message::AnnouncementMsg DevAnnouncements::Stored(DevServer& server, AnnouncementKind kind) {
    DevState& state = server.State();
    EnsureTable(state);
    Orvex::Message::AnnouncementMsg msg;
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

}  // namespace

DEVSERVER_ENDPOINT(Center, "Announce", "Get", Orvex::Message::AnnouncementMsg, CentreNotices);

}  // namespace devserver
