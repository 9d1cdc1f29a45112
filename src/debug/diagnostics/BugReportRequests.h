// The diagnostics' requests: the bug report over the request client ("BugReport") and the report
// text over the socket (command 36).
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Orvex::Message {
class CommonMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::Debug {

// "/BugReport/Record" with "msg" (the report's JSON text): interactive, no resends, no error
// callback. The reply is logged; an accepted one shows text 10266, then `succeedCallback`.
void BugReport(Net::OXRestClient& rest, const std::string& msgData,
               std::function<void(const Message::CommonMsg&)> succeedCallback = {});

// Sends one report text with command 36, fire-and-forget, a message of its own per send. `sent`
// hears null once the socket took the frame, else why it did not (not logged in, not connected, a
// body too long); nothing is retried.
void ReportDebugLog(Net::OXTCPManager& socket, const Message::CommonMsg& record,
                    std::function<void(std::exception_ptr)> sent = {});

}  // namespace Orvex::Debug
