// A push's command byte, named by the client's own table of socket commands (net/RPCCmd.h), so the
// server and the client cannot number a push differently.
#pragma once

#include <cstdint>

#include "net/RPCCmd.h"

namespace devserver {

constexpr std::uint8_t PushCommand(Orvex::Net::RPCCmd cmd) {
    return static_cast<std::uint8_t>(cmd);
}

}  // namespace devserver
