// A group room's push routed as the client's push table routes it: by its command to the room rules'
// handler of its body.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/modes/GroupRoomRules.h"
#include "net/RPCCmd.h"

namespace Orvex::TestSupport {

// False for another command or a body that does not parse.
inline bool ApplyGroupRoomPush(Data::GroupRoomRules& rules, std::uint8_t cmd,
                               std::string_view body) {
    if (cmd == static_cast<std::uint8_t>(Net::RPCCmd::GroupRoomPlayerChange))
        return rules.HandlePlayerChange(body);
    if (cmd == static_cast<std::uint8_t>(Net::RPCCmd::GroupRoomStatusChange))
        return rules.HandleStatusChange(body);
    return false;
}

}  // namespace Orvex::TestSupport
