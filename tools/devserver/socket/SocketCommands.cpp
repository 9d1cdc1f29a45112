// The socket commands of the local server's own, beside the ones each area adds
// (DEVSERVER_SOCKET_COMMANDS): the client's captured log lines and debug reports, kept for tests.
// Handlers run on the socket server's worker threads; DevState is safe to use from there.
#include "Messages/CommonMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/socket/SocketServerPart.h"
#include "devserver/state/KeptTexts.h"

namespace devserver::socket {

namespace {

using Orvex::Net::RPCCmd;

// A line the client sent that needs no reply, kept for tests as (player, text) in `table`: the
// captured log lines ("CapturedLog", column Message) and the reports asked for by push 35
// ("DebugReports", column Text), each cut to the stored text's bound.
void StoreLine(DevServer& server, const SocketRequest& request, const char* table,
               const char* column, const std::string& text) {
    KeptTexts::Keep(server, table, column, request.Player,
                    KeptTexts::Cut(text, server.Options().MaxStoredTextBytes));
}

// The server's own commands: the client's captured log lines and debug reports.
void RegisterKeptLineCommands(SocketCommandRegistry& commands, DevServer& server) {
    commands.On<Orvex::Message::CommonMsg>(
        RPCCmd::CaptureLog, [&server](const SocketRequest& r, const Orvex::Message::CommonMsg& m) {
            StoreLine(server, r, "CapturedLog", "Message", m.message());
        });
    commands.On<Orvex::Message::CommonMsg>(
        RPCCmd::ReportDebugInfo,
        [&server](const SocketRequest& r, const Orvex::Message::CommonMsg& m) {
            StoreLine(server, r, "DebugReports", "Text", m.message());
        });
}

DEVSERVER_SOCKET_COMMANDS(RegisterKeptLineCommands);

}  // namespace

void RegisterSocketCommands(SocketCommandRegistry& commands, DevServer& server) {
    commands.RegisterAreaCommands(server);
}

}  // namespace devserver::socket
