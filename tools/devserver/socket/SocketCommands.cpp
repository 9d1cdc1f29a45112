// The socket commands the local server answers, one line each; later features add theirs here.
// Handlers run on the socket server's worker threads; DevState is safe to use from there.
#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/activities/ActivityRecords.h"
#include "devserver/progression/DevAnnouncements.h"
#include "devserver/modes/FloorRanks.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/social/DevGuilds.h"
#include "devserver/social/DevSocial.h"
#include "Messages/GuildRaidMsg.pb.h"
#include "devserver/modes/GroupRooms.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/state/KeptTexts.h"

namespace devserver::socket {

namespace {

// The command numbers of the client's RPCCmd that this server answers.
enum Cmd : std::uint8_t {
    GetCharacterData = 2,
    GetAnnouncement = 14,
    JoinGuildRaid = 22,
    GetTopAnnouncement = 26,
    CaptureLog = 27,
    ReportDebugInfo = 36,
    GetFloorTimeRank = 207,
    GetSimpleData = 204,
};

// The stored record of the player's first character on this server ("no message" when there is
// none), until the character login records which one was chosen.
SocketReply CharacterRecord(DevServer& server, const SocketRequest& request) {
    for (const DevCharacter& c :
         server.State().Characters(static_cast<std::uint32_t>(request.Player))) {
        if (c.ServerId == server.Options().ServerId)
            return WithTodaysActivityFlags(server, c.Id,
                                           WithTodaysDailyTasks(server, c.Id, c.Data));
    }
    return std::string();
}

// A line the client sent that needs no reply, kept for tests as (player, text) in `table`: the
// captured log lines ("CapturedLog", column Message) and the reports asked for by push 35
// ("DebugReports", column Text), each cut to the stored text's bound.
void StoreLine(DevServer& server, const SocketRequest& request, const char* table,
               const char* column, const std::string& text) {
    KeptTexts::Keep(server, table, column, request.Player,
                    KeptTexts::Cut(text, server.Options().MaxStoredTextBytes));
}

}  // namespace

void RegisterSocketCommands(SocketCommandRegistry& commands, DevServer& server) {
    commands.Register(GetCharacterData,
                      [&server](const SocketRequest& r) { return CharacterRecord(server, r); });
    commands.Register(GetAnnouncement, [&server](const SocketRequest&) -> SocketReply {
        return DevAnnouncements::Stored(server, AnnouncementKind::List).SerializeAsString();
    });
    commands.Register(GetTopAnnouncement, [&server](const SocketRequest&) -> SocketReply {
        return DevAnnouncements::Stored(server, AnnouncementKind::Top).SerializeAsString();
    });
    commands.On<Orvex::Message::SingleIdMsg>(GetFloorTimeRank,
                                             [&server](const SocketRequest&, const auto& m) {
                                                 return FloorRanks::Ranking(server, m.id());
                                             });
    commands.On<Orvex::Message::CommonMsg>(
        CaptureLog, [&server](const SocketRequest& r, const Orvex::Message::CommonMsg& m) {
            StoreLine(server, r, "CapturedLog", "Message", m.message());
        });
    commands.On<Orvex::Message::CommonMsg>(
        ReportDebugInfo, [&server](const SocketRequest& r, const Orvex::Message::CommonMsg& m) {
            StoreLine(server, r, "DebugReports", "Text", m.message());
        });
    commands.On<Orvex::Message::SingleIdMsg>(
        JoinGuildRaid, [&server](const SocketRequest& r, const Orvex::Message::SingleIdMsg&) {
            return DevGuilds::JoinRaid(server, r.Player);
        });
    RegisterGroupRoomCommands(commands, server);
    commands.On<Orvex::Message::RepeatedIdMsg>(
        GetSimpleData, [&server](const SocketRequest&, const Orvex::Message::RepeatedIdMsg& m) {
            return DevSocial::GetSimpleData(server, m);
        });
}

}  // namespace devserver::socket
