// The bug report's request over the request client ("BugReport").
#pragma once

#include <functional>
#include <string>

namespace Orvex::Message {
class CommonMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::Debug {

// "/BugReport/Record" with "msg" (the report's JSON text): interactive, no resends, no error
// callback. The reply is logged; an accepted one shows text 10266, then `succeedCallback`.
void BugReport(Net::OXRestClient& rest, const std::string& msgData,
               std::function<void(const Message::CommonMsg&)> succeedCallback = {});

}  // namespace Orvex::Debug
