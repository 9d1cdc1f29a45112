// The debug endpoints: "BugReport/Record" keeps a filed report ("BugReports": player, msg) when
// its "msg" reads as a bug report's JSON text (else 400) within the stored text's bound, and
// "Login/Auth" answers whether "token" is a session token this server issued, changing nothing.
// For tests and manual runs.
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/ReportBugMsg.pb.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/KeptTexts.h"
#include "framework/schema/SchemaCodec.h"

namespace devserver {
namespace {

Orvex::Message::CommonMsg RecordBugReport(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    const std::string& msg = request.Text("msg");
    Orvex::Message::CommonMsg reply;
    if (msg.size() > request.Server().Options().MaxStoredTextBytes) {
        reply.set_message("内容过长");
        return reply;
    }
    try {
        Orvex::Message::ReportBugMsg report;
        Orvex::Data::SchemaCodec::MergeJson(msg, &report);
    } catch (const std::exception& e) {
        throw DevHttpError(400, std::string("msg: ") + e.what());
    }
    KeptTexts::Keep(request.Server(), "BugReports", "Msg",
                    static_cast<std::int64_t>(session.AccountId), msg);
    reply.set_success(true);
    return reply;
}

Orvex::Message::LoginMsg CheckToken(const DevRequest& request) {
    Orvex::Message::LoginMsg reply;
    const bool issued = request.Server().State().LookupToken(request.Text("token")).has_value();
    reply.set_success(issued);
    reply.set_message(issued ? "token accepted" : "unknown token");
    return reply;
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "BugReport", "Record", Orvex::Message::CommonMsg,
                   devserver::RecordBugReport);
DEVSERVER_ENDPOINT(Game, "Login", "Auth", Orvex::Message::LoginMsg, devserver::CheckToken,
                   devserver::SessionRule::Optional);
