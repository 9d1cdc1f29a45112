#include "devserver/socket/SocketCommandRegistry.h"

namespace devserver::socket {

void SocketCommandRegistry::Register(std::uint8_t cmd, SocketCommandHandler handler) {
    if (!Handlers_.emplace(cmd, std::move(handler)).second)
        throw std::logic_error("socket command " + std::to_string(cmd) + " registered twice");
}

const SocketCommandHandler* SocketCommandRegistry::Find(std::uint8_t cmd) const {
    const auto it = Handlers_.find(cmd);
    return it == Handlers_.end() ? nullptr : &it->second;
}

}  // namespace devserver::socket
