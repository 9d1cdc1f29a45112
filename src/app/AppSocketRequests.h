// The start-up's own request over the game-server socket: a captured log line (command 27).
#pragma once

namespace Orvex::Message {
class CommonMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::App {

// Sends one captured log line, fire-and-forget; nothing before the socket login, and a failed send
// is dropped (logging it would capture it again).
void CaptureLog(Net::OXTCPManager& socket, const Message::CommonMsg& record);

}  // namespace Orvex::App
