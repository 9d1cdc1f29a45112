// A world-boss push as the message bus carries it: the command (210 join, 211 quit, 212 rebirth) and
// its message.
#pragma once

#include <cstdint>
#include <memory>

namespace Orvex::Message {
class WorldBossMsg;
}

namespace Orvex::Data {

struct MessageParamWorldBoss {
    std::uint8_t Cmd = 0;
    std::shared_ptr<const Message::WorldBossMsg> Msg;
};

}  // namespace Orvex::Data
