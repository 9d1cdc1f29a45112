#pragma once

// The floor ranking's requests, beside the clients they go through.
#include <cstdint>
#include <memory>
#include <string>

#include "Messages/CommonMsg.pb.h"
#include "platform/engine/Task.h"

namespace Orvex::Message {
class FloorTimeRankMsg;
}  // namespace Orvex::Message

namespace Orvex::Net {
class OXRestClient;
class OXTCPManager;
}  // namespace Orvex::Net

namespace Orvex::FloorRank {

// 207 with SingleIdMsg ID = floor: the reply (it may hold several floors); fails when the request
// fails (not signed in, not connected, no reply in time).
platform::Task<std::shared_ptr<Message::FloorTimeRankMsg>> GetFloor(Net::OXTCPManager& socket,
                                                                    std::uint32_t floor);

// "CharacterData/LeaveMsg" with "floor" and "msg": interactive, three sends; the reply as it came,
// logged, a refusal's text shown.
platform::Task<Message::CommonMsg> LeaveMsg(Net::OXRestClient& rest, std::uint32_t floor,
                                            const std::string& msg);

}  // namespace Orvex::FloorRank
