#include "devserver/socket/SocketCommandRegistry.h"

#include <vector>

namespace devserver::socket {
namespace {

std::vector<SocketCommandRegistry::AreaCommands>& AreaCatalog() {
    static std::vector<SocketCommandRegistry::AreaCommands> catalog;
    return catalog;
}

}  // namespace

void SocketCommandRegistry::Register(std::uint8_t cmd, SocketCommandHandler handler) {
    if (!Handlers_.emplace(cmd, std::move(handler)).second)
        throw std::logic_error("socket command " + std::to_string(cmd) + " registered twice");
}

bool SocketCommandRegistry::AddAreaCommands(AreaCommands add) {
    AreaCatalog().push_back(add);
    return true;
}

void SocketCommandRegistry::RegisterAreaCommands(DevServer& server) {
    for (AreaCommands add : AreaCatalog())
        add(*this, server);
}

const SocketCommandHandler* SocketCommandRegistry::Find(std::uint8_t cmd) const {
    const auto it = Handlers_.find(cmd);
    return it == Handlers_.end() ? nullptr : &it->second;
}

}  // namespace devserver::socket
